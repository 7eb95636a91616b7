package jp.tolv.escape.purrel;

import java.io.File;

/**
 * Stand-in of the sound class: records every call except the "is playing" question, with the
 * file shown relative to the resource tree (or as "missing:PATH" when it is not a file there),
 * and keeps the music channel's state the way a MediaPlayer would.
 */
public final class PurrelAudio {
    private static String root = "";
    private static boolean playing, paused;
    private static int nextId = 1;
    private static int questions;

    private PurrelAudio() {}

    /** The resource tree the native side was given. */
    public static void setRoot(String resourceRoot) { root = new File(resourceRoot).getAbsolutePath() + File.separator; }

    /** How many times native code asked whether music is playing. */
    public static synchronized int playingQuestions() { return questions; }

    private static String rel(String path) {
        boolean ok = path.startsWith(root) && new File(path).isFile();
        return ok ? path.substring(root.length()) : "missing:" + path;
    }

    public static synchronized void preloadMusic(String path) { Calls.record("PurrelAudio", "preloadMusic", rel(path)); }

    public static synchronized void playMusic(String path, boolean loop) {
        Calls.record("PurrelAudio", "playMusic", rel(path), loop);
        playing = true;
        paused = false;
    }

    public static synchronized void stopMusic() {
        Calls.record("PurrelAudio", "stopMusic");
        playing = paused = false;
    }

    public static synchronized void pauseMusic() {
        Calls.record("PurrelAudio", "pauseMusic");
        if (playing) paused = true;
        playing = false;
    }

    public static synchronized void resumeMusic() {
        Calls.record("PurrelAudio", "resumeMusic");
        if (paused) playing = true;
        paused = false;
    }

    public static synchronized boolean isMusicPlaying() {
        questions++;
        return playing;
    }

    public static synchronized void setMusicVolume(float volume) { Calls.record("PurrelAudio", "setMusicVolume", volume); }

    public static synchronized void preloadEffect(String path) { Calls.record("PurrelAudio", "preloadEffect", rel(path)); }

    public static synchronized int playEffect(String path) {
        Calls.record("PurrelAudio", "playEffect", rel(path));
        return nextId++;
    }

    public static synchronized void stopEffect(int id) { Calls.record("PurrelAudio", "stopEffect", id); }

    public static synchronized void pauseAllEffects() { Calls.record("PurrelAudio", "pauseAllEffects"); }

    public static synchronized void resumeAllEffects() { Calls.record("PurrelAudio", "resumeAllEffects"); }
}
