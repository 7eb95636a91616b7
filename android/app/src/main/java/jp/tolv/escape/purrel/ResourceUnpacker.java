package jp.tolv.escape.purrel;

import android.content.Context;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Copies the resource tree packed under the APK's assets/resources into the app's files folder
 * once per installed version, so that native code can read it by path.
 */
final class ResourceUnpacker {
    private ResourceUnpacker() {}

    static File unpack(Context context) {
        File root = new File(context.getFilesDir(), "resources");
        long version;
        try {
            version = context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime;
        } catch (Exception e) {
            version = 0;
        }
        File stamp = new File(root, ".unpacked-" + version);
        if (stamp.exists()) return root;
        try {
            copyTree(context.getAssets(), "resources", root);
            stamp.createNewFile();
        } catch (IOException e) {
            android.util.Log.e("purrel", "could not unpack resources: " + e);
        }
        return root;
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            target.getParentFile().mkdirs();
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buf = new byte[65536];
                for (int n; (n = in.read(buf)) > 0; ) out.write(buf, 0, n);
            }
            return;
        }
        target.mkdirs();
        for (String child : children) copyTree(assets, path + "/" + child, new File(target, child));
    }
}
