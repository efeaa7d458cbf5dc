// The run driver's preparation, the page checks with their messages and sentences, and the
// hand-over decision.
#include "run_driver.h"

#include "engine_state.h"
#include "language_table.h"
#include "name_checks.h"
#include "name_text.h"
#include "prompter.h"

namespace {

// Every message, title and sentence part in these checks comes from the language table by its
// number, so the wording follows the chosen language.
QString text(int number)
{
    return GetLangText(number);
}

// Wraps the text in single quotes with nothing escaped, so a text holding a quote still reads as
// one quoted run.
QString quoted(const QString &s)
{
    return u'\'' + s + u'\'';
}

// One object per check. It works on its own copy of the controls in m_out.Settings, which the page
// checks may change (trimmed lists, normalised extensions) and which is handed back as the
// outcome. m_stop and m_answerOk together decide whether the pass may start.
class Driver
{
public:
    // The preview flag is read once here, so clearing state.PreviewOnly later on the Save page
    // does not change how this check behaves.
    Driver(const RunSettings &controls, EngineState &state, Prompter &boxes) : m_state(state), m_boxes(boxes)
    {
        m_out.Settings = controls;
        m_preview = state.PreviewOnly;
        m_confirmOption = controls.Options.ConfirmRename;
    }

    DriverOutcome run(const std::function<int()> &findSampleItem);

private:
    // Returns the outcome's copy, not the caller's controls, so every change a check makes here
    // becomes part of what the pass sees.
    RunSettings &s() { return m_out.Settings; }

    // An Information box for a failed check; the focus goes to the input named.
    void refuse(const QString &message, DriverInput focus = DriverInput::None)
    {
        // Each refusal shows its own box and moves the focus; when several refusals come in one
        // check, the last one named keeps the focus.
        showMessage(m_boxes, message, text(295), BoxIcon::Information);
        if (focus != DriverInput::None)
            m_out.Focus = focus;
        m_stop = true;
    }
    // An OK/Cancel box; its answer becomes the call's answer.
    bool ask(const QString &message)
    {
        // The answer is stored as well as returned, so a warning answered with OK also counts as
        // the confirmation for mayRun when no confirm question follows.
        m_answerOk = showMessage(m_boxes, message, text(299), BoxIcon::Question, BoxButtons::OkCancel) ==
                     BoxAnswer::Ok;
        return m_answerOk;
    }
    // The text check gets the prompter, so a text it refuses is explained in its own message box.
    bool nameTextAllowed(const QString &t) { return CheckNameText(t, s().SpecialStrings, m_boxes); }
    // The confirmation, asked only for a rename pass with the option on and no check failed.
    void confirm(const QString &sentence)
    {
        // With the option off or in a preview, no question is asked; mayRun then lets the pass
        // start without an answer.
        if (!m_stop && !m_preview && m_confirmOption)
            ask(sentence);
    }
    // Example: with the option on, no preview and Cancel chosen, m_answerOk is false and the pass
    // does not start; in a preview the same state starts it, unless a check failed.
    bool mayRun() const { return !m_stop && (m_answerOk || m_preview || !m_confirmOption); }
    void handOver()
    {
        // Sets only StartRun; when the pass may not run, Action stays None, which the editor reads
        // as a stop.
        if (mayRun())
            m_out.Action = DriverAction::StartRun;
    }

    void prepare(const std::function<int()> &findSampleItem);
    void removePage();
    void removeStrings(const RemoveSettings &r);
    void removeAnything(const RemoveSettings &r);
    void removeBetween(const RemoveSettings &r);
    void removeSymbols(const RemoveSettings &r);
    void removeKeep(const RemoveSettings &r);
    void replacePage();
    void insertPage();
    void insertAtPlaces(const InsertSettings &n);
    QString placesSentence(const InsertSettings &n);
    void insertAtString(const InsertSettings &n);
    void changePage();
    void extensionPage();
    void savePage();

    EngineState &m_state;
    Prompter &m_boxes;
    DriverOutcome m_out;
    // The confirmation tail is built once in prepare and appended to most of the sentences.
    QString m_tail;
    bool m_preview = false;
    bool m_confirmOption = false;
    bool m_stop = false;
    bool m_answerOk = false;
};

// prepare runs for every operation, including those without a page, so the trimming and counter
// resets happen whatever is chosen.
DriverOutcome Driver::run(const std::function<int()> &findSampleItem)
{
    prepare(findSampleItem);
    switch (s().CurrentOperation) {
    case Operation::Remove:
        removePage();
        break;
    case Operation::Replace:
        replacePage();
        break;
    case Operation::Insert:
        insertPage();
        break;
    case Operation::Change:
        changePage();
        break;
    case Operation::Extension:
        extensionPage();
        break;
    case Operation::SaveFolder:
        savePage();
        break;
    case Operation::Browse:
    case Operation::SaveChosen:
    case Operation::Unknown:
        break; // no page: nothing is checked or run
    }
    return m_out;
}

void Driver::prepare(const std::function<int()> &findSampleItem)
{
    // Trimmed texts are written back to the controls only when trimming changed them, and the
    // snapshot always takes the trimmed form.
    const QString otherTypes = trimBlanks(s().SaveNames.OtherTypes);
    if (otherTypes != s().SaveNames.OtherTypes)
        m_out.Writes.Edit3 = otherTypes;
    s().SaveNames.OtherTypes = otherTypes;
    const QString typeList = trimBlanks(s().Scope.TypeList);
    if (typeList != s().Scope.TypeList)
        m_out.Writes.ComboBox3 = typeList;
    s().Scope.TypeList = typeList;

    // The sequence number and, further down, the renamed and failed counts start at zero before
    // any page is checked.
    m_state.SequenceNumber = 0;
    // A type list that becomes empty after trimming turns the filter off, e.g. "  " gives "", so
    // the box is unticked and the snapshot's filter is cleared.
    if (typeList.isEmpty() && s().Scope.TypeFilter) {
        s().Scope.TypeFilter = false;
        m_out.Writes.UncheckCheckBox31 = true;
    }

    // The search counts the folder's files: the large-run test of this run sees that count.
    if (!s().EditFolder.isEmpty() && s().ProbeCount == 0 && findSampleItem)
        s().ProbeCount = findSampleItem();
    // The tail depends on the folder, scope caption, subfolder option and preview flag, all fixed
    // by this point.
    m_tail = ConfirmationTail(s(), m_preview);
    m_state.RenamedCount = 0;
    m_state.FailedCount = 0;
}

// Each removal mode only checks and asks; the single handOver at the end does nothing once a check
// has set m_stop.
void Driver::removePage()
{
    const RemoveSettings &r = s().Remove;
    switch (r.RemoveMode) {
    case RemoveSettings::Mode::Strings:
        removeStrings(r);
        break;
    case RemoveSettings::Mode::Anything:
        removeAnything(r);
        break;
    case RemoveSettings::Mode::CleanSymbols:
        removeSymbols(r);
        break;
    case RemoveSettings::Mode::Keep:
        removeKeep(r);
        break;
    }
    handOver();
}

void Driver::removeStrings(const RemoveSettings &r)
{
    QStringList list;
    // Empty boxes are skipped and the others keep their order, so the sentence names only the
    // strings that were typed.
    for (const QString &one : {r.String1, r.String2, r.String3}) {
        if (!one.isEmpty())
            list << one;
    }
    if (list.isEmpty()) {
        refuse(text(139), DriverInput::Edit1);
        return;
    }
    const QString caseTag = u'(' + (r.CaseSensitive ? lowerAscii(text(106)) : text(241)) + u')';
    // Joined as "a' <word> 'b" and then quoted as a whole, so ["a","b"] reads 'a' <word> 'b'.
    confirm(text(137) + u' ' + quoted(list.join(QStringLiteral("' ") + text(313) + QStringLiteral(" '"))) +
            caseTag + QStringLiteral(", ") + m_tail);
}

void Driver::removeAnything(const RemoveSettings &r)
{
    const CurrentNameSettings &display = s().CurrentName;
    switch (r.Anything) {
    case RemoveSettings::AnythingMode::MousePart:
        // The mouse modes need a selection in the current-name display, and no input gets the
        // focus.
        if (display.SelLength <= 0) {
            refuse(text(141));
            return;
        }
        confirm(text(140) + u'(' + text(r.MouseFromEnd ? 86 : 85) + QStringLiteral(") - ") +
                quoted(display.SelText) + u' ' + m_tail);
        return;
    case RemoveSettings::AnythingMode::Between:
        removeBetween(r);
        return;
    case RemoveSettings::AnythingMode::AllNumbers:
        confirm(s().Captions.AllNumbers + QStringLiteral(", ") + m_tail);
        return;
    }
}

void Driver::removeBetween(const RemoveSettings &r)
{
    // The value 1 stands for the head or the end. Both at 0 need both strings; head needs only the
    // second; end needs only the first. Example: Start 1, End 1, First "x", Second "" is accepted
    // through the end rule.
    const bool fromHead = r.BetweenStart == 1;
    const bool toEnd = r.BetweenEnd == 1;
    const bool accepted = (r.BetweenStart == 0 && r.BetweenEnd == 0 && !r.BetweenFirst.isEmpty() &&
                           !r.BetweenSecond.isEmpty()) ||
                          (fromHead && !r.BetweenSecond.isEmpty()) || (toEnd && !r.BetweenFirst.isEmpty());
    if (!accepted) {
        // Example: both at 0 with First "a" and Second "" gives first = false, so the focus goes
        // to Edit12.
        const bool first = !fromHead && (toEnd || r.BetweenFirst.isEmpty());
        refuse(text(142), first ? DriverInput::Edit11 : DriverInput::Edit12);
        return;
    }
    const QuotedCaptions &c = s().Captions;
    // The head form is tested before the end form, so with both set the sentence names the head
    // and the second string.
    if (fromHead)
        confirm(text(137) + u' ' + c.BetweenStart + u' ' + c.BetweenEnd + u' ' + quoted(r.BetweenSecond) +
                u' ' + m_tail);
    else if (toEnd)
        confirm(text(137) + u' ' + c.BetweenStart + QStringLiteral("  ") + quoted(r.BetweenFirst) + u' ' +
                c.BetweenEnd + u' ' + m_tail);
    else
        confirm(text(137) + u' ' + text(314) + u' ' + quoted(r.BetweenFirst) + u' ' + text(313) + u' ' +
                quoted(r.BetweenSecond) + u' ' + m_tail);
}

void Driver::removeSymbols(const RemoveSettings &r)
{
    // When both tests fail, the message uses text 316 and the focus goes to Edit15.
    if ((r.AlsoEraseString && r.EraseString.isEmpty()) || (r.KeepOtherSymbols && r.OtherSymbols.isEmpty())) {
        refuse(text(143) + u' ' + text(r.AlsoEraseString ? 316 : 317),
               r.KeepOtherSymbols && r.OtherSymbols.isEmpty() ? DriverInput::Edit15 : DriverInput::Edit13);
        return;
    }
    // This sentence ends with its own question and without the scope tail.
    confirm(text(315) + QStringLiteral(", ") + text(240) + u'?');
}

void Driver::removeKeep(const RemoveSettings &r)
{
    const CurrentNameSettings &display = s().CurrentName;
    if (r.Keep == RemoveSettings::KeepMode::MousePart) {
        if (display.SelLength <= 0) {
            refuse(text(145));
            return;
        }
        confirm(text(144) + u'(' + text(r.KeepFromEnd ? 86 : 85) + QStringLiteral(") - ") +
                quoted(display.SelText) + u' ' + m_tail);
        return;
    }
    // Keep by strings needs at least one of the two strings.
    if (r.KeepString1.isEmpty() && r.KeepString2.isEmpty()) {
        refuse(text(142), DriverInput::Edit14);
        return;
    }
    // With only one string typed, the concatenation is just that string, because the other is
    // empty.
    const QString kept =
        !r.KeepString1.isEmpty() && !r.KeepString2.isEmpty()
            ? r.KeepString1 + QStringLiteral("' ") + text(313) + QStringLiteral(" '") + r.KeepString2
            : r.KeepString1 + r.KeepString2;
    confirm(text(146) + u' ' + quoted(kept) + u' ' + m_tail);
}

void Driver::replacePage()
{
    const ReplaceSettings &r = s().Replace;
    const CurrentNameSettings &display = s().CurrentName;
    if (!r.ByMouse) {
        if (r.OldString.isEmpty()) {
            refuse(text(149), DriverInput::Edit20);
            return;
        }
        // An empty new string removes the old one, so a warning is always asked, even in a preview
        // or with the option off.
        if (r.NewString.isEmpty()) {
            const QString warning = r.CaseSensitive ? text(147) + u' ' + quoted(r.OldString) + u'(' +
                                                          text(106) + QStringLiteral("), ") + text(240) + u'?'
                                                    : text(147) + u' ' + quoted(r.OldString) + u'(' +
                                                          text(241) + QStringLiteral("), ") + m_tail;
            // Cancel gives the focus to ComboBox8 and leaves before handOver, so Action stays
            // None.
            if (!ask(warning)) {
                m_out.Focus = DriverInput::ComboBox8;
                return;
            }
        }
        // A refused text only sets m_stop, which then skips the confirmation and blocks handOver.
        if (!nameTextAllowed(r.NewString))
            m_stop = true;
        // With an empty new string the warning's answer already serves as the confirmation.
        if (!r.NewString.isEmpty()) {
            const QString caseTag = u'(' + text(r.CaseSensitive ? 106 : 241) + QStringLiteral(") ");
            confirm(text(148) + u' ' + quoted(r.OldString) + caseTag + text(318) + u' ' +
                    quoted(r.NewString) + u' ' + m_tail);
        }
        handOver();
        return;
    }

    // Replacing by mouse needs a selection in the display.
    if (display.SelLength <= 0) {
        refuse(text(151));
        return;
    }
    // Removing the selection: an OK sets m_answerOk, so handOver starts the pass without a further
    // question.
    if (r.NewString.isEmpty()) {
        if (!ask(text(147) + u' ' + quoted(display.SelText) + QStringLiteral(", ") + text(240) + u'?')) {
            m_out.Focus = DriverInput::ComboBox8;
            return;
        }
        handOver();
        return;
    }
    // The new part becomes part of every name, so it is checked as in the other modes.
    if (!nameTextAllowed(r.NewString)) {
        m_stop = true;
        return;
    }
    // Which sentence is used depends on whether the selection is counted from the end.
    confirm(text(r.FromEnd ? 242 : 150) + u' ' + quoted(display.SelText) + u' ' + m_tail);
    handOver();
}

void Driver::insertPage()
{
    if (s().Insert.ToString)
        insertAtString(s().Insert);
    else
        insertAtPlaces(s().Insert);
}

// Insert at the head, the end and the cursor: each ticked place needs its text.
void Driver::insertAtPlaces(const InsertSettings &n)
{
    // A cursor position of 0 is refused before anything else.
    if (n.AtCursor && s().CurrentName.InsertCursorPos == 0) {
        refuse(text(153));
        return;
    }
    if (!n.AtHead && !n.AtEnd && !n.AtCursor) {
        refuse(text(154));
        return;
    }
    // The three places share one test; the members refer to the settings' own fields.
    const struct
    {
        bool on;
        const QString &boxText;
        int message;
        DriverInput combo;
    } boxes[] = {{n.AtHead, n.HeadText, 155, DriverInput::ComboBox10},
                 {n.AtEnd, n.EndText, 156, DriverInput::ComboBox11},
                 {n.AtCursor, n.CursorText, 157, DriverInput::ComboBox12}};
    // Every ticked place with empty text is refused in turn, each with its own box, and the last
    // of them gets the focus.
    for (const auto &box : boxes) {
        if (box.on && box.boxText.isEmpty())
            refuse(text(box.message), box.combo);
    }
    if (m_stop)
        return;
    bool namesOk = true;
    // Each ticked text is checked even after one has failed, so every refused text gets its own
    // message.
    for (const auto &box : boxes) {
        if (box.on && !nameTextAllowed(box.boxText))
            namesOk = false;
    }
    if (!namesOk) {
        m_stop = true;
        return;
    }
    // The sentence is built only when the question will actually be asked.
    if (!m_preview && m_confirmOption)
        confirm(placesSentence(n) + m_tail);
    handOver();
}

// The confirmation's lines for the ticked places, the cursor's told by the text beside it.
QString Driver::placesSentence(const InsertSettings &n)
{
    QString sentence = text(244);
    if (n.AtHead)
        sentence += QStringLiteral(" ") + quoted(n.HeadText) + u' ' + text(158) + QStringLiteral(",\n");
    if (n.AtEnd)
        sentence += QStringLiteral(" ") + quoted(n.EndText) + u' ' + text(159) + QStringLiteral(",\n");
    if (!n.AtCursor)
        return sentence;
    const QString &display = s().CurrentName.Text;
    const qsizetype p = s().CurrentName.InsertCursorPos;
    const qsizetype length = display.size();
    sentence += u' ' + quoted(n.CursorText) + u' ';
    // The cursor is read as the head when p is 1 counted from the head, and as the end when p is
    // the display length + 1 counted from the end. Otherwise the sentence quotes the display text
    // before or after the cursor.
    if ((p == 1 && !n.CursorFromEnd) || (p == length + 1 && n.CursorFromEnd))
        sentence += text(p == 1 ? 158 : 159) + QStringLiteral(",\n");
    else if (!n.CursorFromEnd)
        sentence += text(243) + u' ' + text(160) + QStringLiteral(" '") + substring(display, 1, p - 1) +
                    QStringLiteral("'\n");
    else
        sentence += text(243) + u' ' + text(161) + QStringLiteral(" '") + substring(display, p, length) +
                    QStringLiteral("'\n");
    return sentence;
}

// Insert before, after or between existing strings.
void Driver::insertAtString(const InsertSettings &n)
{
    // The checks run in input order: the existing string, the second string (Between only), then
    // the text, then its name check.
    if (n.Existing.isEmpty()) {
        refuse(text(164), DriverInput::Edit4);
        return;
    }
    if (n.Position == InsertSettings::Where::Between && n.Second.isEmpty()) {
        refuse(text(162), DriverInput::Edit17);
        return;
    }
    if (n.Text.isEmpty()) {
        refuse(text(163), DriverInput::ComboBox9);
        return;
    }
    if (!nameTextAllowed(n.Text)) {
        m_stop = true;
        return;
    }
    confirm(text(244) + u' ' + quoted(n.Text) + u' ' + text(243) + QStringLiteral(" \n") +
            s().Captions.InsertWhere + u' ' + text(359) + u' ' + quoted(n.Existing) + QStringLiteral(",\n") +
            m_tail);
    handOver();
}

void Driver::changePage()
{
    const ChangeSettings &c = s().Change;
    // A fixed new name must be typed and must pass the name check.
    if (!c.ConvertCase) {
        if (c.NewName.isEmpty()) {
            refuse(text(166), DriverInput::ComboBox7);
            return;
        }
        if (!nameTextAllowed(c.NewName)) {
            m_stop = true;
            return;
        }
        confirm(text(165) + u' ' + quoted(c.NewName) + u' ' + m_tail);
        handOver();
        return;
    }
    const QuotedCaptions &captions = s().Captions;
    // Every case value other than Lower and Upper takes the every-word caption.
    const QString &caseCaption = c.ToCase == ChangeSettings::Case::Lower   ? captions.ChangeLower
                                 : c.ToCase == ChangeSettings::Case::Upper ? captions.ChangeUpper
                                                                           : captions.ChangeEveryWord;
    confirm(text(167) + u' ' + caseCaption + u' ' + m_tail);
    handOver();
}

// The new extension as the box keeps it: leading pairs of dots and trailing dots dropped.
QString normalisedNewExtension(QString e)
{
    // Examples: "....txt" becomes "txt"; ".." is left by the first loop (size 2), and the second
    // loop trims it to ""; ".txt" is kept as it is.
    while (e.size() > 2 && e.startsWith(QStringLiteral("..")))
        e.remove(0, 2);
    while (!e.isEmpty() && e.endsWith(u'.'))
        e.chop(1);
    return e;
}

QString withLeadingDot(const QString &e)
{
    // An empty extension stays empty, and "txt" becomes ".txt".
    return e.isEmpty() || e.startsWith(u'.') ? e : u'.' + e;
}

void Driver::extensionPage()
{
    ExtensionSettings &x = s().Extension;
    // In folder mode, a scope that names folders cannot have its extensions changed.
    if (!s().EditFolder.isEmpty() && ScopeNamesFolders(s().Scope.EditScope)) {
        refuse(text(168));
        return;
    }
    if (x.ConvertCase) {
        confirm(text(171) + u' ' +
                quoted(x.UpperCase ? s().Captions.ExtensionUpper : s().Captions.ExtensionLower) +
                QStringLiteral(",\n") + m_tail);
        handOver();
        return;
    }

    // The normalised form replaces the typed one in the snapshot and is written back to Edit19
    // only when it differs.
    const QString newExtension = normalisedNewExtension(x.NewExtension);
    if (newExtension != x.NewExtension)
        m_out.Writes.Edit19 = newExtension;
    x.NewExtension = newExtension;
    // An empty new extension is always asked about, even in a preview or with the option off.
    if (newExtension.isEmpty()) {
        if (!ask(text(169) + QStringLiteral(",\n") + m_tail)) {
            m_out.Focus = DriverInput::Edit19;
            return;
        }
    } else {
        if (!nameTextAllowed(newExtension)) {
            m_stop = true;
            return;
        }
        // The confirmation is asked here directly; Cancel only moves the focus, and mayRun below
        // stops the pass.
        if (!m_preview && m_confirmOption) {
            const QString sentence =
                x.AllTypes ? text(319) + u' ' + quoted(newExtension) + QStringLiteral(",\n") + m_tail
                           : text(170) + u' ' + quoted(x.OldExtension) + QStringLiteral(" to ") +
                                 quoted(newExtension) + QStringLiteral(",\n") + m_tail;
            if (!ask(sentence))
                m_out.Focus = DriverInput::Edit19;
        }
    }
    // A refusal, a failed name check or a Cancel returns here, before any dots are added.
    if (!mayRun())
        return;
    // The dots are added only when the pass runs, so Edit18 and Edit19 get their dotted forms only
    // then.
    const QString oldDotted = withLeadingDot(x.OldExtension);
    const QString newDotted = withLeadingDot(x.NewExtension);
    if (oldDotted != x.OldExtension)
        m_out.Writes.Edit18 = oldDotted;
    if (newDotted != x.NewExtension)
        m_out.Writes.Edit19 = newDotted;
    x.OldExtension = oldDotted;
    x.NewExtension = newDotted;
    m_out.Action = DriverAction::StartRun;
}

void Driver::savePage()
{
    // Saving never runs as a preview.
    m_state.PreviewOnly = false;
    const SaveNamesSettings &p = s().SaveNames;
    // Folders alone, or no special types, need no type choice.
    if (p.Layers == SaveNamesSettings::Content::FoldersOnly || !p.SpecialTypes) {
        m_out.Action = DriverAction::SaveNames;
        return;
    }
    if (!p.Music && !p.Document && !p.Film && !p.Picture && !p.Program && !p.Other) {
        refuse(text(172));
        return;
    }
    // The own-types choice needs its list, already trimmed in prepare.
    if (p.Other && p.OtherTypes.isEmpty()) {
        refuse(text(173), DriverInput::Edit3);
        return;
    }
    m_out.Action = DriverAction::SaveNames;
}

} // namespace

// Example: files mode, no subfolders and no preview give only text 240 followed by "?". The
// subfolder caption is added whenever the option is on, even without a folder.
QString ConfirmationTail(const RunSettings &settings, bool preview)
{
    QString tail;
    const bool folderMode = !settings.EditFolder.isEmpty();
    if (folderMode)
        tail = text(363) + u' ' + settings.Captions.ScopeText;
    if (settings.Scope.IncludeSubfolders)
        tail += u'(' + settings.Captions.Subfolders + u')';
    if (folderMode)
        tail += QStringLiteral(", ");
    tail += preview ? text(240) + u' ' + text(35) : text(240);
    return tail + u'?';
}

DriverOutcome CheckCurrentOperation(const RunSettings &controls, EngineState &state, Prompter &boxes,
                                    const std::function<int()> &findSampleItem)
{
    // A temporary Driver per call: nothing carries over between checks except what is written into
    // state.
    return Driver(controls, state, boxes).run(findSampleItem);
}
