import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import jp.tolv.escape.purrel.BridgeCheck;
import jp.tolv.escape.purrel.Calls;
import jp.tolv.escape.purrel.MetapsReceiver;
import jp.tolv.escape.purrel.Probe;
import jp.tolv.escape.purrel.PurrelRenderer;
import jp.tolv.escape.purrel.Tabbyvault;

/**
 * Loads the native library into a real Java VM next to recording stand-ins of the Java classes
 * and drives it the way the Android side does.
 * Arguments: native library, probe library, save folder, resource folder.
 */
public final class ShellJvmTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) PurrelRenderer.nativeRender();
    }

    private static int storedBells(Path save) throws IOException {
        String xml = new String(Files.readAllBytes(save.resolve("settings.plist")), StandardCharsets.UTF_8);
        Matcher m = Pattern.compile("<key>ud_suzu_count</key>\\s*<integer>(-?\\d+)</integer>").matcher(xml);
        return m.find() ? Integer.parseInt(m.group(1)) : -1;
    }

    public static void main(String[] args) throws Exception {
        String lib = Paths.get(args[0]).toAbsolutePath().toString();
        String probe = Paths.get(args[1]).toAbsolutePath().toString();
        Path save = Paths.get(args[2]).toAbsolutePath();
        String resources = args[3];

        // A player with three bells.
        Files.createDirectories(save);
        try (var old = Files.list(save)) {
            for (Path p : (Iterable<Path>) old::iterator) Files.delete(p);
        }
        Files.write(save.resolve("settings.plist"), ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                + "<plist version=\"1.0\"><dict><key>ud_suzu_count</key><integer>3</integer></dict></plist>\n")
                .getBytes(StandardCharsets.UTF_8));

        System.load(lib);
        System.load(probe);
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
        frames(30);
        PurrelRenderer.nativeTouchesBegin(0, 360f, 640f);
        frames(1);
        PurrelRenderer.nativeTouchesEnd(0, 360f, 640f);
        PurrelRenderer.nativeOnAccelerometer(0f, 0f, 9.8f);
        frames(30);
        check(!PurrelRenderer.nativeIsEnded(), "the game runs on after a missing method, touches and tilt");

        // Background, a new surface, foreground: no second application, nothing restarted.
        PurrelRenderer.nativeOnPause();
        PurrelRenderer.nativeInit(720, 1280);
        PurrelRenderer.nativeOnResume();
        frames(30);
        check(Calls.count("Tabbyvault.NendStopIcons()") == 2, // one from start-up, one from the probe above
                "a second surface does not launch the game again");
        check(storedBells(save) == 13, "progress untouched by the new surface");

        // A negative report lowers the count no further than zero.
        new MetapsReceiver().GetRewardPoint(-100);
        check(storedBells(save) == 0, "a negative reward stops at zero (got " + storedBells(save) + ")");

        List<String> all = Calls.all();
        System.out.println(all.size() + " Java calls recorded");
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
