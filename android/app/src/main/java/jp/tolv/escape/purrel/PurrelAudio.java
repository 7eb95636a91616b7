package jp.tolv.escape.purrel;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound, called from native code on the rendering thread: short effects on a
 * SoundPool, the one music channel on a MediaPlayer. Paths are absolute files of the unpacked
 * resource tree. Nothing here throws into native code: a file that cannot be played is logged
 * and skipped.
 */
public final class PurrelAudio {
    private static final String TAG = "purrel";
    private static final int MAX_STREAMS = 8;

    private static SoundPool pool;
    private static final Map<String, Integer> samples = new HashMap<>();  // path -> sample id
    private static final Set<Integer> loadedSamples = new HashSet<>();
    // Effects asked for before their sample finished loading, by sample id.
    private static final Map<Integer, List<Integer>> waiting = new HashMap<>();
    private static final Map<Integer, Integer> streams = new HashMap<>();  // effect id -> stream id
    private static int nextEffectId = 1;

    private static MediaPlayer music;
    private static boolean musicPaused;
    private static float musicVolume = 1f;

    private PurrelAudio() {}

    // ---- music channel

    /** A MediaPlayer reads its file when it plays; here the file is only checked. */
    public static synchronized void preloadMusic(String path) {
        if (!new File(path).isFile()) Log.w(TAG, "music file missing: " + path);
    }

    /** Replaces whatever the channel plays. */
    public static synchronized void playMusic(String path, boolean loop) {
        releaseMusic();
        MediaPlayer player = new MediaPlayer();
        try {
            player.setDataSource(path);
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
            player.start();
            music = player;
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "cannot play music " + path + ": " + e);
            player.release();
        }
    }

    public static synchronized void stopMusic() { releaseMusic(); }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
            musicPaused = true;
        }
    }

    public static synchronized void resumeMusic() {
        if (music != null && musicPaused) {
            music.start();
            musicPaused = false;
        }
    }

    /** False when paused, stopped, or when a track that does not loop has come to its end. */
    public static synchronized boolean isMusicPlaying() { return music != null && music.isPlaying(); }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) music.setVolume(volume, volume);
    }

    private static void releaseMusic() {
        if (music == null) return;
        try {
            music.stop();
        } catch (IllegalStateException ignored) {
            // never started: nothing to stop
        }
        music.release();
        music = null;
        musicPaused = false;
    }

    // ---- effects

    public static synchronized void preloadEffect(String path) { sample(path); }

    /** Plays once; the identifier for stopEffect (> 0), or 0 when the file cannot be loaded. */
    public static synchronized int playEffect(String path) {
        Integer sample = sample(path);
        if (sample == null) return 0;
        int id = nextEffectId++;
        if (loadedSamples.contains(sample)) {
            start(id, sample);
        } else {
            waiting.computeIfAbsent(sample, k -> new ArrayList<>()).add(id);
        }
        return id;
    }

    public static synchronized void stopEffect(int id) {
        Integer stream = streams.remove(id);
        if (stream != null && pool != null) pool.stop(stream);
        for (List<Integer> ids : waiting.values()) ids.remove(Integer.valueOf(id));
    }

    public static synchronized void pauseAllEffects() { if (pool != null) pool.autoPause(); }

    public static synchronized void resumeAllEffects() { if (pool != null) pool.autoResume(); }

    private static void start(int id, int sample) {
        int stream = pool.play(sample, 1f, 1f, 1, 0, 1f);
        if (stream != 0) streams.put(id, stream);
        if (streams.size() > 64) streams.keySet().removeIf(k -> k < id - 64);  // long finished
    }

    private static Integer sample(String path) {
        Integer known = samples.get(path);
        if (known != null) return known;
        if (!new File(path).isFile()) {
            Log.w(TAG, "effect file missing: " + path);
            return null;
        }
        int sample = pool().load(path, 1);
        if (sample == 0) {
            Log.w(TAG, "cannot load effect " + path);
            return null;
        }
        samples.put(path, sample);
        return sample;
    }

    private static SoundPool pool() {
        if (pool == null) {
            AudioAttributes attributes = new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                    .build();
            pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
            pool.setOnLoadCompleteListener((p, sample, status) -> loaded(sample, status));
        }
        return pool;
    }

    private static synchronized void loaded(int sample, int status) {
        List<Integer> ids = waiting.remove(sample);
        if (status != 0) {
            Log.w(TAG, "effect sample " + sample + " did not load (" + status + ")");
            samples.values().remove(sample);
            return;
        }
        loadedSamples.add(sample);
        if (ids != null) for (int id : ids) start(id, sample);
    }
}
