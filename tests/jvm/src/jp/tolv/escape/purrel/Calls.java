package jp.tolv.escape.purrel;

import java.util.ArrayList;
import java.util.List;

/** Every call the native side made into the stand-in classes, as "Class.method(arg,arg)". */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    static synchronized void record(String cls, String method, Object... args) {
        StringBuilder sb = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) sb.append(',');
            sb.append(args[i]);
        }
        calls.add(sb.append(')').toString());
    }

    public static synchronized List<String> all() { return new ArrayList<>(calls); }

    public static synchronized long count(String call) {
        return calls.stream().filter(call::equals).count();
    }

    public static synchronized String last() { return calls.isEmpty() ? "" : calls.get(calls.size() - 1); }
}
