// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "filerun.h"

#include "buffering.h"
#include "command.h"
#include "namefigures.h"
#include "platform.h"
#include "recordreader.h"
#include "textdecoding.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

// Bytes of whole records a batch holds: enough that handing one over costs
// nothing beside computing it, few enough that the batches in flight take
// little memory.
constexpr std::size_t BatchBytes = std::size_t{32} << 10U;
// Room for a batch's output from the start, so that no batch grows (and
// copies) its output record by record: a CSV batch writes some 150 KiB.
constexpr std::size_t BatchOutputBytes = std::size_t{256} << 10U;
// The blank lines read before the first record that sets the width, at most.
constexpr std::size_t LeadingRecords = 2048;

// A fault in the data and the input line to report it at. Figures returns it for a record;
// ColumnIndex throws it for a missing header column, and Run catches it.
struct TBadData {
    std::uint64_t Line = 0;
    std::string Message;
};

std::string Lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for the negative values
    // that bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TInputFormat FormatFromName(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a directory: "data.d/names" has its dot at 4 and its
    // slash at 6, so the file has no extension and is read as CSV.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return TInputFormat::Csv;
    const std::string extension = Lower(path.substr(dot + 1));
    // What spreadsheets save as "Unicode text" is tab-separated .txt.
    if (extension == "tsv" || extension == "tab" || extension == "txt")
        return TInputFormat::Tsv;
    return TInputFormat::Csv;
}

bool IsNumber(std::string_view text)
{
    // Nine digits at most, so that std::stoul in ColumnIndex cannot overflow even where unsigned
    // long has 32 bits. Longer runs of digits are taken as column names.
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What every batch is read and written by.
struct TShape {
    std::string DisplayName;
    bool KeepGoing = false;
    bool Header = false;
    // Chooses the wording of a decoding error in Figures.
    bool Utf16 = false;
    char Separator = ',';
    std::vector<std::string> Names;
    // The number of columns a record that is not blank must have; rows for blank and bad records
    // are filled or cut to it.
    std::size_t Width = 0;
    // Both indexes count from 0 and are below Width once Start has succeeded. They may be equal,
    // which Figures handles apart.
    std::size_t FirstNameIndex = 0;
    std::size_t SurnameIndex = 1;
    TRecordWriter::TLayout Layout;
};

// Records as read, and what became of them.
struct TBatch {
    // Records read before the text of the rest: the first batch's alone.
    std::vector<TRecord> Records;
    // Results, Errors and Records run in parallel: entry i of each belongs to the same read.
    std::vector<TReadResult> Results;
    std::vector<TRecordError> Errors;
    // The text of whole records, from the line Line on.
    std::string Text;
    // Given to the reader with Text, so that line numbers in messages count from the start of the
    // input and not of the batch.
    std::uint64_t Line = 0;
    // Filled by a worker.
    std::uint64_t Count = 0;
    // What the writer handed to the sink as it went (only a batch larger than
    // a block), then the rest.
    std::string Output;
    TRecordWriter::TBlock Tail;
    // Held back here instead of being printed by the worker, so that Finish can print them in
    // input order and after the output that precedes them.
    std::vector<std::string> Messages;
    std::uint64_t Bad = 0;
    bool Stopped = false;
    // Guarded by the mutex of TWorkers. Without workers it is not looked at.
    bool Done = false;
};

// Collects a writer's output in a batch's string. Process points Target at the current batch
// before it writes anything, so that one writer can serve batch after batch.
class TBatchSink : public TOutputSink
{
public:
    void Write(std::string_view utf8) override { Target->append(utf8); }
    std::string* Target = nullptr;
};

// Computes and formats batches; one for each worker.
class TRecordWork
{
public:
    explicit TRecordWork(const TShape& shape)
        : shape(shape), writer(sink, shape.Layout, BatchOutputBytes), reader(shape.Separator)
    {
    }

    // Clears the results left from the batch's last use, then takes the records that Start had
    // already read, and after them those in Text. On return the batch's output is Output followed
    // by Tail.
    void Process(TBatch& batch)
    {
        batch.Count = 0;
        batch.Output.clear();
        batch.Messages.clear();
        batch.Bad = 0;
        batch.Stopped = false;
        sink.Target = &batch.Output;
        bool going = true;
        for (std::size_t i = 0; going && i < batch.Records.size(); ++i)
            going = One(batch, batch.Results[i], batch.Records[i], batch.Errors[i]);
        reader.Restart(batch.Text, batch.Line);
        while (going) {
            const TReadResult result = reader.Next(record, error);
            if (result == TReadResult::End)
                break;
            going = One(batch, result, record, error);
        }
        // Taken even after an early stop, so that the good records before the bad one still reach
        // the output.
        writer.TakeBlock(batch.Tail);
    }

private:
    // Gives false when the run stops at this record.
    bool One(TBatch& batch, TReadResult result, const TRecord& read, const TRecordError& readError)
    {
        // Bad and blank records count too; this is the total in the closing "2 of 50 records were
        // bad".
        ++batch.Count;
        // A record the reader itself rejected is not computed; its error is passed on as it is.
        const std::optional<TBadData> bad = result == TReadResult::Bad
                                                ? TBadData{readError.Line, readError.Message}
                                                : Figures(read);
        if (!bad)
            return true;
        ++batch.Bad;
        batch.Messages.push_back(shape.DisplayName + ":" + std::to_string(bad->Line) + ": " +
                                 bad->Message + "\n");
        if (!shape.KeepGoing) {
            batch.Stopped = true;
            return false;
        }
        // Figures has written nothing for a bad record, so this does not write it twice.
        WriteBad(read, *bad);
        return true;
    }

    std::string ColumnLabel(std::size_t index) const
    {
        std::string label = "column " + std::to_string(index + 1);
        // Without a header the names are ones Start made up, which would mean nothing to the user.
        // With one, index 1 may give "column 2 (surname)".
        if (shape.Header && index < shape.Names.size())
            label += " (" + shape.Names[index] + ")";
        return label;
    }

    // Writes the record with its figures and gives nothing, or gives the fault and leaves the
    // writer untouched. The writing comes after the last check for that reason.
    std::optional<TBadData> Figures(const TRecord& record)
    {
        // Tested before the width, so that a blank line is not reported as having too few columns;
        // it becomes a row of empty columns and figures.
        if (record.Blank()) {
            columns.assign(shape.Width, std::string_view());
            writer.Write(columns, TFieldViews{});
            return std::nullopt;
        }
        if (record.Size() != shape.Width)
            return TBadData{record.Line,
                            std::string(record.Size() < shape.Width ? "too few" : "too many") +
                                " columns: " + std::to_string(record.Size()) + " where " +
                                (shape.Header ? "the header has " : "the first record has ") +
                                std::to_string(shape.Width)};
        columns.clear();
        // Bytes in the fields before this one, so that LineOf can find the line of a fault in a
        // record that spans several. After fields of 4 and 6 bytes, a fault at byte 2 of the third
        // is at 12.
        std::size_t start = 0;
        for (std::size_t i = 0; i < record.Size(); ++i) {
            const std::string_view field = record.Field(i);
            // Columns that are not names are decoded too, into scratch, because they are copied to
            // the output and must be valid as well.
            std::u32string& decoded = i == shape.FirstNameIndex
                                          ? firstName
                                          : (i == shape.SurnameIndex ? surname : scratch);
            decoded.clear();
            if (const auto bad = DecodeUtf8(field, decoded))
                return TBadData{record.LineOf(start + *bad),
                                (shape.Utf16 ? "invalid UTF-16 (an unpaired surrogate) in "
                                             : "invalid UTF-8 in ") +
                                    ColumnLabel(i)};
            columns.push_back(field);
            start += field.size();
        }
        // With one column for both, the choice above filled firstName alone; without this copy
        // surname would still hold an earlier record's text.
        if (shape.FirstNameIndex == shape.SurnameIndex)
            surname = firstName;
        writer.Write(columns, figures.ComputeViews(firstName, surname));
        return std::nullopt;
    }

    // What there is of a bad record's columns, in valid UTF-8, and its error.
    void WriteBad(const TRecord& record, const TBadData& bad)
    {
        // The row gets exactly Width columns: with a width of 3, a record of 2 gains an empty one
        // and a record of 5 loses its last two.
        sanitized.clear();
        for (std::size_t i = 0; i < shape.Width; ++i)
            sanitized.push_back(i < record.Size() ? SanitizeUtf8(record.Field(i)) : std::string());
        // The views are taken once sanitized is complete, since a string added later could move
        // the ones they point into.
        columns.assign(sanitized.begin(), sanitized.end());
        writer.Write(columns, TFieldViews{},
                     "line " + std::to_string(bad.Line) + ": " + bad.Message);
    }

    // Shared by all workers without a lock, so it must not change once Pipeline has started.
    const TShape& shape;
    // Declared before writer, which is given it on construction; members are built in this order.
    TBatchSink sink;
    TRecordWriter writer;
    TNameFigures figures;
    TRecordReader reader;
    TRecord record;
    TRecordError error;
    // This and the buffers below are kept between records to reuse their memory. The views here
    // point into the current record or into sanitized, and are stale once those change.
    std::vector<std::string_view> columns;
    std::vector<std::string> sanitized;
    std::u32string firstName;
    std::u32string surname;
    std::u32string scratch;
};

// Workers that take batches in the order they come and mark each done.
class TWorkers
{
public:
    TWorkers(const TShape& shape, unsigned count)
    {
        // Each worker's figures are made here: the letter table is built
        // before any thread reads it.
        for (unsigned i = 0; i < count; ++i)
            works.push_back(std::make_unique<TRecordWork>(shape));
        // Threads start after works has its final size, so the vector does not grow while they
        // read from it.
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this, i] { Serve(*works[i]); });
    }
    // A batch already taken is finished before its thread is joined, while queued ones are dropped
    // with Done still false. Nobody may be waiting for a batch at this point.
    ~TWorkers()
    {
        {
            // What no worker has taken yet is not wanted any more.
            const std::lock_guard lock(mutex);
            queue.clear();
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    }
    // The threads hold this object's address, so it cannot be copied.
    TWorkers(const TWorkers&) = delete;
    TWorkers& operator=(const TWorkers&) = delete;

    // Only the address is queued: the batch must stay alive, and be left alone by the caller,
    // until Wait returns or the workers are destroyed.
    void Submit(TBatch& batch)
    {
        {
            const std::lock_guard lock(mutex);
            batch.Done = false;
            queue.push_back(&batch);
        }
        wake.notify_one();
    }
    // Returns at once if the batch is already done. Taking the mutex that Serve held to set Done
    // also makes the worker's results visible to this thread.
    void Wait(TBatch& batch)
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return batch.Done; });
    }

private:
    void Serve(TRecordWork& work)
    {
        for (;;) {
            TBatch* batch = nullptr;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                // The wait ends with an empty queue only when stopping is set, so this is the
                // thread's way out.
                if (queue.empty())
                    return;
                batch = queue.front();
                queue.pop_front();
            }
            // Done outside the lock, so that the workers compute side by side.
            work.Process(*batch);
            {
                const std::lock_guard lock(mutex);
                batch->Done = true;
            }
            done.notify_all();
        }
    }

    std::vector<std::unique_ptr<TRecordWork>> works;
    std::vector<std::thread> threads;
    // Guards queue, stopping and the Done mark of the batches.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<TBatch*> queue;
    bool stopping = false;
};

unsigned WorkerCount()
{
    // The reading and the writing take this thread; on one core the work is
    // done here too.
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count is reported as 0 and is treated like one core. Otherwise 4 cores give
    // 3 workers, and 16 give 7.
    return cores <= 1 ? 0 : std::min(cores - 1, 7U);
}

// One run over one input. Run opens it and settles the formats, Start fixes the columns and writes
// the header, and Pipeline has batches computed in parallel but finishes them in input order
// through Finish and Flush. It keeps references to the options and the sink, which must outlive
// it.
class TFileRun
{
public:
    TFileRun(const TOptions& options, TOutputSink& sink) : options(options), sink(sink)
    {
        shape.DisplayName = options.Input == "-" ? "(standard input)" : options.Input;
        shape.KeepGoing = options.KeepGoing;
        shape.Header = options.Header;
    }

    int Run();

private:
    void Report(std::uint64_t line, std::string_view message) const
    {
        WriteStandardError(shape.DisplayName + ":" + std::to_string(line) + ": " +
                           std::string(message) + "\n");
    }
    std::size_t ColumnIndex(const std::string& column, std::size_t fallback,
                            const TRecord& header) const;
    // Reads the columns' names, or the first record that sets the width.
    // Gives an exit code when the run ends there.
    std::optional<int> Start(TRecordReader& reader, TBatch& first);
    int Pipeline(TRecordReader& reader, std::unique_ptr<TBatch> first);
    // Writes a finished batch; gives false when the run stops with it.
    bool Finish(std::unique_ptr<TBatch> batch);
    void Flush();
    std::unique_ptr<TBatch> SpareBatch();

    const TOptions& options;
    TOutputSink& sink;
    TShape shape;
    // Finished batches whose output is written together once it is as large
    // as a writer's block, and batches to use again.
    std::vector<std::unique_ptr<TBatch>> unwritten;
    // The size of Output and Tail summed over unwritten; Flush sets it back to 0.
    std::size_t unwrittenBytes = 0;
    std::vector<std::unique_ptr<TBatch>> spare;
    // Views into the unwritten batches, valid only while Flush is writing them.
    std::vector<std::string_view> pieces;
    std::uint64_t records = 0;
    std::uint64_t badRecords = 0;
};

// Turns a column option into an index from 0: empty gives the fallback, "3" gives 2, and other
// text is looked up in the header, where the first of equal names wins. A number is never looked
// up, so a header column called "2024" has to be chosen by its position.
std::size_t TFileRun::ColumnIndex(const std::string& column, std::size_t fallback,
                                  const TRecord& header) const
{
    if (column.empty())
        return fallback;
    if (IsNumber(column)) {
        const std::size_t number = std::stoul(column);
        if (number == 0)
            throw TUsageError{"columns count from 1; there is no column 0"};
        return number - 1;
    }
    if (!options.Header)
        throw TUsageError{"column '" + column + "' is a name: name columns with --header"};
    for (std::size_t i = 0; i < header.Size(); ++i)
        if (header.Field(i) == column)
            return i;
    throw TBadData{header.Line, "the header has no column named '" + column + "'"};
}

// What is read here cannot be read again, so records go into the first batch to be computed later.
// All of shape's columns, indexes and names are settled before the output's header is written.
std::optional<int> TFileRun::Start(TRecordReader& reader, TBatch& first)
{
    TRecord header;
    TRecordError error;
    if (options.Header) {
        if (reader.Next(header, error) == TReadResult::Bad) {
            Report(error.Line, error.Message + " (in the header)");
            return ExitBadData;
        }
        for (std::size_t i = 0; i < header.Size(); ++i) {
            std::u32string decoded;
            if (DecodeUtf8(header.Field(i), decoded)) {
                Report(header.Line, "invalid text in the header's column " + std::to_string(i + 1));
                return ExitBadData;
            }
            shape.Names.emplace_back(header.Field(i));
        }
        shape.Width = header.Size();
    }
    shape.FirstNameIndex = ColumnIndex(options.FirstNameColumn, 0, header);
    shape.SurnameIndex = ColumnIndex(options.SurnameColumn, 1, header);
    // The smallest width that holds both names: indexes 0 and 4 need 5 columns.
    const std::size_t needed = std::max(shape.FirstNameIndex, shape.SurnameIndex) + 1;

    // Without a header the first record that is not blank sets the width,
    // which the output's header needs first; the blank lines before it are
    // the first batch's first records.
    for (;;) {
        // The entries are added before reading and taken off again at the end of the input, which
        // keeps the three vectors equally long.
        first.Records.emplace_back();
        first.Errors.emplace_back();
        first.Results.push_back(reader.Next(first.Records.back(), first.Errors.back()));
        if (first.Results.back() == TReadResult::End) {
            first.Records.pop_back();
            first.Errors.pop_back();
            first.Results.pop_back();
            break;
        }
        const bool blank =
            first.Results.back() == TReadResult::Record && first.Records.back().Blank();
        // With a header the width is known and one record is enough. Otherwise reading goes on
        // past blank lines, up to LeadingRecords of them, and stops at a bad record too.
        if (options.Header || !blank || first.Records.size() == LeadingRecords)
            break;
    }
    if (!options.Header) {
        const bool found = !first.Records.empty() && first.Results.back() == TReadResult::Record &&
                           !first.Records.back().Blank();
        // With the default columns, a first record of 4 fields gives first_name, surname, column3
        // and column4. One with a single field still gives a width of 2, and is later reported as
        // having too few columns.
        shape.Width = found ? std::max(first.Records.back().Size(), needed) : needed;
        for (std::size_t i = 0; i < shape.Width; ++i)
            shape.Names.push_back(i == shape.FirstNameIndex ? "first_name"
                                  : i == shape.SurnameIndex ? "surname"
                                                            : "column" + std::to_string(i + 1));
    } else if (shape.Width < needed) {
        Report(header.Line, "the header has " + std::to_string(shape.Width) + " columns; column " +
                                std::to_string(needed) + " was asked for");
        return ExitBadData;
    }
    shape.Layout.Columns = shape.Names;
    // The header goes straight to the sink and is flushed before any batch is written; the
    // workers' writers are not asked for one.
    TRecordWriter writer(sink, shape.Layout);
    writer.Header();
    writer.Flush();
    return std::nullopt;
}

// Must be called in input order, since the order of the output and of the messages follows from
// it. At 150 KiB a batch, the seventh brings the sum past the 1 MiB block and causes a write.
bool TFileRun::Finish(std::unique_ptr<TBatch> batch)
{
    records += batch->Count;
    badRecords += batch->Bad;
    unwrittenBytes += batch->Output.size() + batch->Tail.Size;
    // This and the messages are taken out first, because the batch is moved away and Flush may
    // pass it on for reuse.
    const bool stopped = batch->Stopped;
    std::vector<std::string> messages;
    messages.swap(batch->Messages);
    unwritten.push_back(std::move(batch));
    // Every good record is out before a message about a later one.
    if (unwrittenBytes >= WriteBufferSize || !messages.empty() || stopped)
        Flush();
    for (const std::string& message : messages)
        WriteStandardError(message);
    return !stopped;
}

void TFileRun::Flush()
{
    pieces.clear();
    for (const std::unique_ptr<TBatch>& batch : unwritten) {
        if (!batch->Output.empty())
            pieces.emplace_back(batch->Output);
        if (batch->Tail.Size > 0)
            pieces.push_back(batch->Tail.View());
    }
    if (!pieces.empty())
        sink.WritePieces(pieces);
    // Batches are released after the write, as the pieces point into their memory.
    for (std::unique_ptr<TBatch>& batch : unwritten)
        spare.push_back(std::move(batch));
    unwritten.clear();
    unwrittenBytes = 0;
}

// Reused batches keep the memory their strings have grown. The results are not cleared here, since
// Process does that, and Text and Line are set by the next read.
std::unique_ptr<TBatch> TFileRun::SpareBatch()
{
    if (spare.empty())
        return std::make_unique<TBatch>();
    std::unique_ptr<TBatch> batch = std::move(spare.back());
    spare.pop_back();
    // The first batch's records are written.
    batch->Records.clear();
    batch->Results.clear();
    batch->Errors.clear();
    return batch;
}

// This thread reads, hands out and writes. It always waits for the oldest batch, so the output
// keeps the input's order whichever worker finishes first.
int TFileRun::Pipeline(TRecordReader& reader, std::unique_ptr<TBatch> first)
{
    // The batches outlive the workers, who may still be at one when the run
    // stops early.
    std::deque<std::unique_ptr<TBatch>> inFlight;
    const unsigned workerCount = WorkerCount();
    // Exactly one of here and workers is filled.
    std::optional<TRecordWork> here;
    std::optional<TWorkers> workers;
    if (workerCount == 0)
        here.emplace(shape);
    else
        workers.emplace(shape, workerCount);
    // Bounds the memory and leaves spare batches queued so that workers need not wait for reading:
    // 7 workers give 15, and a single core gives 3.
    const std::size_t maxInFlight = 2 * std::max(workerCount, 1U) + 1;

    std::optional<TReadError> readError;
    std::uint64_t lineAtError = 0;
    bool ended = false;
    const auto submit = [&](std::unique_ptr<TBatch> batch) {
        if (workers)
            workers->Submit(*batch);
        else
            here->Process(*batch);
        // Moving the pointer leaves the batch where it is, so the address a worker holds stays
        // good. Without workers the batch is already finished here.
        inFlight.push_back(std::move(batch));
    };
    // Submitted before any text is read, so that the records Start took come out first.
    if (!first->Records.empty())
        submit(std::move(first));

    for (;;) {
        while (!ended && inFlight.size() < maxInFlight) {
            std::unique_ptr<TBatch> batch = SpareBatch();
            try {
                batch->Line = reader.NextRecords(batch->Text, BatchBytes);
            } catch (const TReadError& error) {
                // Kept for later, so that the records read before the failure are still computed
                // and written before it is reported.
                readError = error;
                lineAtError = reader.Line();
                // Drops what the failed read may have left; the empty text then ends the reading
                // just as the end of the input does.
                batch->Text.clear();
            }
            if (batch->Text.empty()) {
                ended = true;
                spare.push_back(std::move(batch));
            } else {
                submit(std::move(batch));
            }
        }
        // Nothing in flight after the filling loop means that the input has ended and all batches
        // are finished.
        if (inFlight.empty())
            break;
        std::unique_ptr<TBatch> batch = std::move(inFlight.front());
        inFlight.pop_front();
        if (workers)
            workers->Wait(*batch);
        if (!Finish(std::move(batch)))
            return ExitBadData;
    }
    Flush();
    // A read error takes the place of the count of bad records.
    if (readError) {
        WriteStandardError(shape.DisplayName + ":" + std::to_string(lineAtError) +
                           ": cannot read: " + readError->Reason + "\n");
        return ExitBadData;
    }
    // Reached with bad records only under KeepGoing; otherwise the first one has already ended the
    // run above.
    if (badRecords > 0) {
        WriteStandardError("sarvelo-figures: " + std::to_string(badRecords) + " of " +
                           std::to_string(records) +
                           (records == 1 ? " record was" : " records were") + " bad\n");
        return ExitBadData;
    }
    return ExitSuccess;
}

int TFileRun::Run()
{
    std::unique_ptr<TByteSource> source;
    try {
        source = OpenInput(options.Input);
    } catch (const TReadError& error) {
        WriteStandardError(shape.DisplayName + ": cannot open: " + error.Reason + "\n");
        return ExitBadData;
    }
    TTextDecoder decoder(*source);
    // An explicit choice wins over the file's name, and standard input, having no name to judge
    // by, is taken as CSV.
    const TInputFormat from = options.From.value_or(
        options.Input == "-" ? TInputFormat::Csv : FormatFromName(options.Input));
    shape.Separator = from == TInputFormat::Tsv ? '\t' : ',';
    TRecordReader reader(decoder, shape.Separator);
    // Unless a format is asked for, the output has the same one as the input.
    shape.Layout.Format =
        options.Format.value_or(from == TInputFormat::Tsv ? TFormat::Tsv : TFormat::Csv);
    shape.Layout.ErrorColumn = options.KeepGoing;

    auto first = std::make_unique<TBatch>();
    try {
        // A TUsageError from the column options is not caught here; it goes on to RunCommand,
        // which adds the hint about --help.
        if (const auto code = Start(reader, *first))
            return *code;
    } catch (const TReadError& error) {
        WriteStandardError(shape.DisplayName + ":1: cannot read: " + error.Reason + "\n");
        return ExitBadData;
    } catch (const TBadData& bad) {
        Report(bad.Line, bad.Message);
        return ExitBadData;
    }
    // Asked after Start, whose reads have passed through the decoder, and before Pipeline, whose
    // workers read shape.
    shape.Utf16 = decoder.Encoding() != TTextEncoding::Utf8;
    return Pipeline(reader, std::move(first));
}

} // namespace

int RunOverFile(const TOptions& options, TOutputSink& sink)
{
    return TFileRun(options, sink).Run();
}
