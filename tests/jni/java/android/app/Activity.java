package android.app;

/** Desktop stand-in of Android's activity: only its identity matters to the tests. */
public class Activity {
    private final String label;

    public Activity(String label) {
        this.label = label;
    }

    @Override
    public String toString() {
        return label;
    }
}
