import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import jp.tolv.escape.purrel.BridgeCheck;
import jp.tolv.escape.purrel.Calls;
import jp.tolv.escape.purrel.MetapsReceiver;
import jp.tolv.escape.purrel.Probe;
import jp.tolv.escape.purrel.PurrelAudio;
import jp.tolv.escape.purrel.PurrelRenderer;
import jp.tolv.escape.purrel.Tabbyvault;

/**
 * Loads the native library into a real Java VM next to recording stand-ins of the Java classes
 * and drives it the way the Android side does.
 * Arguments: native library, probe library, save folder, resource folder.
 */
public final class ShellJvmTest extends JvmTestBase {

    private static void tap(float x, float y) {
        PurrelRenderer.nativeTouchesBegin(0, x, y);
        frames(1);
        PurrelRenderer.nativeTouchesEnd(0, x, y);
        frames(1);
    }

    private static int storedBells(Path save) throws IOException {
        String xml = new String(Files.readAllBytes(save.resolve("settings.plist")), StandardCharsets.UTF_8);
        Matcher m = Pattern.compile("<key>ud_suzu_count</key>\\s*<integer>(-?\\d+)</integer>").matcher(xml);
        return m.find() ? Integer.parseInt(m.group(1)) : -1;
    }

    public static void main(String[] args) throws Exception {
        prepare(args);
        // A player with three bells who has cleared the first eleven stages.
        Files.write(save.resolve("settings.plist"), ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                + "<plist version=\"1.0\"><dict><key>ud_suzu_count</key><integer>3</integer>"
                + "<key>ud_normal_clear_stage_no</key><integer>11</integer></dict></plist>\n")
                .getBytes(StandardCharsets.UTF_8));

        load();
        Tabbyvault.nativeSetPaths(save.toString(), resources);

        // First surface: the game starts.
        PurrelRenderer.nativeInit(720, 1280);
        frames(30);
        check(Calls.count("Tabbyvault.NendStopIcons()") == 1, "start-up stops the icon ads once");

        // Offer-wall reward: 3 + 10, on disk at once.
        new MetapsReceiver().GetRewardPoint(10);
        check(storedBells(save) == 13, "a reward of 10 with 3 bells stored leaves 13 on disk (got " + storedBells(save) + ")");

        // Analytics: the int value never reaches Java.
        check(Probe.trackEvent(lib, "MainGame", "Clear", "STAGE_1_CLEAR", 5), "trackEventJNI is exported");
        check(Calls.last().equals("Tabbyvault.trackEvent(MainGame,Clear,STAGE_1_CLEAR)"),
                "trackEvent passes only the three strings: " + Calls.last());
        check(Probe.trackView(lib, "Top".getBytes(StandardCharsets.UTF_8)) && Calls.last().equals("Tabbyvault.trackView(Top)"), "trackView");
        // Non-ASCII text arrives intact.
        check(Probe.trackView(lib, "ねこ\uD83D\uDC31".getBytes(StandardCharsets.UTF_8)) && Calls.last().equals("Tabbyvault.trackView(ねこ\uD83D\uDC31)"),
                "trackView with Japanese text and an emoji: " + Calls.last());

        // Malformed UTF-8 from native code is replaced, not handed to the VM as it is.
        check(Probe.trackView(lib, new byte[] {'f', (byte) 0xFF, 'o', (byte) 0xED, (byte) 0xA0, (byte) 0x80})
                && Calls.last().equals("Tabbyvault.trackView(f\uFFFDo\uFFFD\uFFFD\uFFFD)"),
                "trackView with malformed UTF-8: " + Calls.last());

        // Every bridge function reaches its Java method with the right name and signature.
        String[][] bridges = {
            {"ADGShowBannerJni", "Tabbyvault.adgShowBanner()"},
            {"ADGHideBannerJni", "Tabbyvault.adgHideBanner()"},
            {"GameFeatShowJni", "GameFeat.showWall()"},
            {"NendStartIconsJni", "Tabbyvault.NendStartIcons()"},
            {"NendStopIconsJni", "Tabbyvault.NendStopIcons()"},
            {"NendStartBannerJni", "Tabbyvault.NendSartBanner()"},
            {"NendStopBannerJni", "Tabbyvault.NendStopBanner()"},
            {"MetapsShowWallJni", "Metaps.goMetapsOfferWall()"},
            {"AidAdShowDialogOnDemandJni", "AidPlugin.showDialogOnDemand()"},
            {"AidAdShowDialogOnExitJni", "AidPlugin.showDialogOnExit()"},
        };
        for (String[] b : bridges) {
            int before = Calls.all().size();
            boolean exported = Probe.callVoid(lib, b[0]);
            check(exported && Calls.all().size() == before + 1 && Calls.last().equals(b[1]), b[0] + " -> " + b[1]);
        }

        // The bridge itself: arguments must match the signature, unknown names are no-ops.
        String cls = "jp/tolv/escape/purrel/BridgeCheck", sig = "(Ljava/lang/String;I)V";
        Object[][] bridgeCases = {
            {cls, "take", sig, false, true, "BridgeCheck.take(text,7)"},
            {cls, "take", sig, true, false, "arguments in the wrong order"},
            {cls, "take", "(Ljava/lang/String;J)V", false, false, "a parameter type the bridge cannot pass"},
            {cls, "take", "(Ljava/lang/String;)V", false, false, "fewer parameters than arguments"},
            {cls, "missing", sig, false, false, "a missing method"},
            {"jp/tolv/escape/purrel/Missing", "take", sig, false, false, "a missing class"},
        };
        for (Object[] c : bridgeCases) {
            int n = Calls.all().size();
            boolean found = BridgeCheck.callTake((String) c[0], (String) c[1], (String) c[2], (Boolean) c[3]);
            boolean wantFound = (Boolean) c[4];
            boolean ok = found == wantFound
                    && (wantFound ? Calls.all().size() == n + 1 && Calls.last().equals(c[5]) : Calls.all().size() == n);
            check(ok, "bridge: " + c[5]);
        }

        // The review prompt is missing from this Java side: nothing happens, the game runs on.
        int before = Calls.all().size();
        check(Probe.callVoid(lib, "ReviewGoogleReviewJni"), "ReviewGoogleReviewJni is exported");
        check(Calls.all().size() == before, "a missing Java method is a silent no-op");

        // A short session with sound. The title comes after the splash's second and a half; its
        // start button (design point 320,350 from the bottom left) opens stage 12, the next
        // unplayed stage, whose cats slide with a looping sound on the music channel while the
        // phone is tipped.
        frames(70);
        tap(360f, 1280f - 350f * 1.125f);
        frames(30);
        PurrelRenderer.nativeOnPause();        // background: a new surface on the way back
        PurrelRenderer.nativeInit(720, 1280);
        PurrelRenderer.nativeOnResume();
        frames(30);
        check(!PurrelAudio.isMusicPlaying(), "music stays silent after the foreground");
        PurrelRenderer.nativeOnAccelerometer(-9.80665f, 0f, 0f);  // right edge down
        frames(10);
        int asked = PurrelAudio.playingQuestions();
        frames(10);
        check(PurrelAudio.playingQuestions() > asked, "the sliding cats ask whether the music channel is free");
        PurrelRenderer.nativeOnAccelerometer(0f, 0f, 9.80665f);  // flat, screen up
        frames(2);

        String title = "sounds/game_lanternhum_5_town22.mp3";
        List<String> expected = new ArrayList<>(List.of(
                "PurrelAudio.preloadMusic(" + title + ")", "PurrelAudio.preloadMusic(sounds/animeBgm.mp3)"));
        for (String se : new String[] {"clearDoor", "hintSe", "ItemGetSe", "lightSe", "resultSe", "roomChange",
                "rackOpenSe", "startSe", "commBtnSe", "useKeySe"}) {
            expected.add("PurrelAudio.preloadEffect(sounds/" + se + ".mp3)");
        }
        expected.addAll(List.of(
                "PurrelAudio.setMusicVolume(0.3)",
                "PurrelAudio.playMusic(" + title + ",true)",        // the title
                "PurrelAudio.playEffect(sounds/startSe.mp3)",       // its start button
                "PurrelAudio.preloadEffect(sounds/openDoorSe.mp3)", // stage 12 is built ...
                "PurrelAudio.preloadEffect(sounds/lockSe.mp3)",
                "PurrelAudio.preloadMusic(sounds/doorSlideSe.mp3)",
                "PurrelAudio.stopMusic()",                          // ... and silences the title
                "PurrelAudio.pauseMusic()",                         // background
                "PurrelAudio.pauseAllEffects()",
                "PurrelAudio.stopMusic()",                          // foreground: nothing resumes;
                                                                    // the resting cats keep it quiet
                "PurrelAudio.playMusic(sounds/doorSlideSe.mp3,true)", // the cats slide
                "PurrelAudio.stopMusic()"));                        // and come to rest
        // The resting cats stop the channel on every frame; a run of stops counts as one here.
        List<String> audio = new ArrayList<>();
        for (String c : Calls.all()) {
            boolean again = c.equals("PurrelAudio.stopMusic()") && !audio.isEmpty() && audio.get(audio.size() - 1).equals(c);
            if (c.startsWith("PurrelAudio.") && !again) audio.add(c);
        }
        check(audio.equals(expected), "the Java sound calls of the session, in order");
        if (!audio.equals(expected)) {
            for (int i = 0; i < Math.max(audio.size(), expected.size()); i++) {
                String got = i < audio.size() ? audio.get(i) : "-", want = i < expected.size() ? expected.get(i) : "-";
                System.out.println((got.equals(want) ? "       " : "  !!   ") + got + "   (expected " + want + ")");
            }
        }
        check(!PurrelRenderer.nativeIsEnded(), "the game runs on after a missing method, touches, tilt and the background");
        check(Calls.count("Tabbyvault.NendStopIcons()") == 2, // one from start-up, one from the probe above
                "a second surface does not launch the game again");
        check(storedBells(save) == 13, "progress untouched by the new surface");

        // A size change without a new surface (the phone turned, split screen): taken, and a
        // size of nothing is ignored.
        PurrelRenderer.nativeResize(0, 0);
        PurrelRenderer.nativeResize(1280, 720);
        frames(2);
        PurrelRenderer.nativeResize(720, 1280);
        frames(2);
        check(!PurrelRenderer.nativeIsEnded(), "the game runs on through size changes");

        // A negative report lowers the count no further than zero.
        new MetapsReceiver().GetRewardPoint(-100);
        check(storedBells(save) == 0, "a negative reward stops at zero (got " + storedBells(save) + ")");

        List<String> all = Calls.all();
        System.out.println(all.size() + " Java calls recorded");
        finish();
    }
}
