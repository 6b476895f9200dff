// Times Mono's BinaryFormatter decoding one save file: the median of many runs, in microseconds.
//   mono MonoDecode.exe FILE [RUNS]
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class MonoDecode
{
    public static void Main(string[] args)
    {
        byte[] bytes = File.ReadAllBytes(args[0]);
        int runs = args.Length > 1 ? int.Parse(args[1]) : 2000;
        var formatter = new BinaryFormatter();
        for (int i = 0; i < runs / 4; ++i) formatter.Deserialize(new MemoryStream(bytes));  // warm-up
        var times = new double[runs];
        var watch = new Stopwatch();
        for (int i = 0; i < runs; ++i)
        {
            watch.Restart();
            formatter.Deserialize(new MemoryStream(bytes));
            watch.Stop();
            times[i] = watch.Elapsed.TotalMilliseconds * 1000.0;
        }
        Array.Sort(times);
        Console.WriteLine("{0:F1}", times[runs / 2]);
    }
}
