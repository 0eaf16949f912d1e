// The inspector grid: each kind of line edited in place through its real editor, and what the
// caller reads back afterwards.
#include "platform/ui/InspectorGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each entry is the shown text, a tab, then the stored text: picking "Inativo" shows "Inativo" and
// makes the line's text "I".
const QStringList kSituacoes{QStringLiteral("Ativo\tA"), QStringLiteral("Inativo\tI")};

// The grid is itself the top-level window here, and each test gets a fresh one. The tests drive it
// with real mouse and key events, then read a line back in two ways: its text, which is what a
// caller gets, and the display role, which is what the operator sees.
class Inspetor : public ::testing::Test {
protected:
    void SetUp() override
    {
        grade.resize(420, 300);
        grade.show();
        grade.activateWindow();
        // The clicks are aimed with visualRect, so the window has to be on screen first. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    }

    // The model is addressed by line and column 0, the value. The captions are not cells; they
    // come from the vertical header.
    QModelIndex celula(int linha) const { return grade.model()->index(linha, 0); }
    QString exibido(int linha) const { return celula(linha).data(Qt::DisplayRole).toString(); }

    // Clicks the value cell, as the operator does, and answers the editor that opened.
    QWidget *abrir(int linha)
    {
        // The click lands in the viewport at the centre of the cell. When the line refuses to
        // edit, no index widget exists and the answer is null, which the read-only test relies on.
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula(linha)).center());
        return grade.indexWidget(celula(linha));
    }
    // The widget that takes the keys: the line edit inside an editor with a button.
    static QWidget *teclado(QWidget *editor)
    {
        // Combo and spin boxes have a line edit inside too, but they handle Up, Down and Enter
        // themselves, so the keys must go to the box. An editor with a button gets them in its
        // line edit; a plain QLineEdit holds no other and is answered as it is.
        if (auto *interno = editor->findChild<QLineEdit *>(); interno && !qobject_cast<QComboBox *>(editor)
            && !qobject_cast<QAbstractSpinBox *>(editor))
            return interno;
        return editor;
    }
    static void tecla(QWidget *editor, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(teclado(editor), key, mods);
        QCoreApplication::processEvents();   // Enter commits through a queued call
    }
    static void digitar(QWidget *editor, const QString &texto)
    {
        // Ctrl+A selects the old text so that the typed one replaces it. With an empty texto
        // nothing is typed and the old text stays, only selected.
        QTest::keyClick(teclado(editor), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(teclado(editor), texto);
    }
    // An open editor is the index widget of its cell, so null means the edit has ended, by commit
    // or by cancel.
    bool editando(int linha) const { return grade.indexWidget(celula(linha)) != nullptr; }

    ui::InspectorGrid grade;
};

// One pass for each kind of line: build it, give it a text from code, edit it with the keyboard,
// then check the stored text, the shown text and the signal.
TEST_F(Inspetor, CadaEditorGravaOTextoQueOChamadorLe)
{
    // montar turns a plain line into the kind under test, inicial is the text set from code before
    // the edit, and texto and exibido are what must be stored and shown afterwards. The last two
    // differ only for mapped lists.
    struct Caso {
        const char *nome;
        std::function<void(ui::InspectorLine &)> montar;
        QString inicial;
        std::function<void(QWidget *)> editar;
        QString texto;
        QString exibido;
    };
    // A mapped list starting at "A" stands on "Ativo"; Down moves it to "Inativo", so "I" is
    // stored. In the editable list a typed "Inativo" is mapped to "I" as well, while "Suspenso",
    // which matches no entry, is stored as typed. In the date, Up steps the day: 15/06/2024
    // becomes 16/06/2024.
    const std::vector<Caso> casos{
        {"texto", [](ui::InspectorLine &) {}, QStringLiteral("abc"),
         [](QWidget *e) { digitar(e, QStringLiteral("Nova Friburgo")); }, QStringLiteral("Nova Friburgo"),
         QStringLiteral("Nova Friburgo")},
        {"lista mapeada, só os valores da lista", [](ui::InspectorLine &l) { l.setPickList(kSituacoes, true); },
         QStringLiteral("A"), [](QWidget *e) { QTest::keyClick(e, Qt::Key_Down); }, QStringLiteral("I"),
         QStringLiteral("Inativo")},
        {"lista mapeada, entrada digitada", [](ui::InspectorLine &l) { l.setPickList(kSituacoes); }, QString(),
         [](QWidget *e) { digitar(e, QStringLiteral("Inativo")); }, QStringLiteral("I"), QStringLiteral("Inativo")},
        {"lista livre, texto fora da lista", [](ui::InspectorLine &l) { l.setPickList(kSituacoes); },
         QStringLiteral("A"), [](QWidget *e) { digitar(e, QStringLiteral("Suspenso")); }, QStringLiteral("Suspenso"),
         QStringLiteral("Suspenso")},
        {"lista sem mapa", [](ui::InspectorLine &l) { l.setPickList({QStringLiteral("Sim"), QStringLiteral("Não")}, true); },
         QStringLiteral("Sim"), [](QWidget *e) { QTest::keyClick(e, Qt::Key_Down); }, QStringLiteral("Não"),
         QStringLiteral("Não")},
        {"data", [](ui::InspectorLine &l) { l.setDatePicker(); }, QStringLiteral("15/06/2024"),
         [](QWidget *e) { QTest::keyClick(e, Qt::Key_Up); }, QStringLiteral("16/06/2024"), QStringLiteral("16/06/2024")},
        {"inteiro", [](ui::InspectorLine &l) { l.setSpinEdit(); }, QStringLiteral("7"),
         [](QWidget *e) { digitar(e, QStringLiteral("-42")); }, QStringLiteral("-42"), QStringLiteral("-42")},
        {"inteiro, passo", [](ui::InspectorLine &l) { l.setSpinEdit(); }, QStringLiteral("7"),
         [](QWidget *e) { QTest::keyClick(e, Qt::Key_Up); }, QStringLiteral("8"), QStringLiteral("8")},
        {"número com vírgula", [](ui::InspectorLine &l) { l.setSpinEdit(true, 2); }, QString(),
         [](QWidget *e) { digitar(e, QStringLiteral("1,5")); }, QStringLiteral("1,5"), QStringLiteral("1,5")},
        {"número apagado", [](ui::InspectorLine &l) { l.setSpinEdit(true, 2); }, QStringLiteral("3,25"),
         [](QWidget *e) {
             // The empty text only selects "3,25"; the Backspace that follows deletes it. An
             // emptied number must come back as an empty text and not as zero.
             digitar(e, QString());
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         QString(), QString()},
        {"texto com botão", [](ui::InspectorLine &l) { l.setEllipsis([](ui::InspectorLine &) {}); }, QString(),
         [](QWidget *e) { digitar(e, QStringLiteral("digitado")); }, QStringLiteral("digitado"),
         QStringLiteral("digitado")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        grade.clear();
        grade.addLine().setCaption(QStringLiteral("Antes"));
        ui::InspectorLine &linha = grade.addLine();
        linha.setCaption(QStringLiteral("Valor"));
        c.montar(linha);
        linha.setText(c.inicial);
        // setText from code emits textChanged too, so the spy starts after the initial text and
        // counts the edit alone.
        QSignalSpy mudou(&grade, &ui::InspectorGrid::textChanged);

        QWidget *editor = abrir(1);
        ASSERT_NE(editor, nullptr);
        c.editar(editor);
        // A list of fixed entries writes its text as soon as a choice is made, without Enter.
        // Return is therefore sent only if an editor is still there to receive it.
        if (editando(1))
            tecla(editor, Qt::Key_Return);

        EXPECT_FALSE(editando(1));
        EXPECT_EQ(grade.line(1).text(), c.texto);
        EXPECT_EQ(exibido(1), c.exibido);
        EXPECT_EQ(grade.line(0).text(), QString());
        // One edit gives exactly one signal, however many keys it took, and its first argument is
        // the index of the line. The count is asserted because the next line reads the first
        // record.
        ASSERT_EQ(mudou.size(), 1);
        EXPECT_EQ(mudou.at(0).at(0).toInt(), 1);
    }
}

TEST_F(Inspetor, ListaMapeadaMostraOValorEGuardaAParteArmazenada)
{
    ui::InspectorLine &situacao = grade.addLine();
    situacao.setPickList(kSituacoes, true);
    situacao.setText(QStringLiteral("I"));
    EXPECT_EQ(exibido(0), QStringLiteral("Inativo"));

    auto *combo = qobject_cast<QComboBox *>(abrir(0));
    ASSERT_NE(combo, nullptr);
    // The second argument of setPickList limits the line to its entries, which gives a combo that
    // can't be typed in.
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Inativo"));
    // The choice reaches the line at once: the text is already "A" below, with no Enter and with
    // the editor not yet left.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(situacao.text(), QStringLiteral("A"));
    EXPECT_EQ(exibido(0), QStringLiteral("Ativo"));
}

TEST_F(Inspetor, TextoPostoPeloProgramaForaDaListaNaoSePerde)
{
    // The value a default gave, or one stored earlier, that the list does not hold.
    ui::InspectorLine &situacao = grade.addLine();
    situacao.setPickList(kSituacoes, true);
    situacao.setText(QStringLiteral("X"));
    EXPECT_EQ(exibido(0), QStringLiteral("X"));

    auto *combo = qobject_cast<QComboBox *>(abrir(0));
    ASSERT_NE(combo, nullptr);
    // The combo has to show "X" although no entry matches it. If it fell back to the first entry,
    // confirming would silently turn "X" into "A".
    EXPECT_EQ(combo->currentText(), QStringLiteral("X"));
    tecla(combo, Qt::Key_Return);
    EXPECT_EQ(situacao.text(), QStringLiteral("X"));

    // Open and left by clicking another line: still as it was.
    grade.addLine();
    abrir(0);
    abrir(1);
    EXPECT_EQ(situacao.text(), QStringLiteral("X"));

    // Once the operator chooses, only entries can be had.
    combo = qobject_cast<QComboBox *>(abrir(0));
    ASSERT_NE(combo, nullptr);
    // "X" is no entry, so the first Down lands on the first one, "Ativo", and stores "A".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(situacao.text(), QStringLiteral("A"));
}

TEST_F(Inspetor, TextoQueOEditorNaoMostraSobreviveAAbrirEConfirmar)
{
    const std::vector<std::pair<const char *, std::function<void(ui::InspectorLine &)>>> tipos{
        {"data", [](ui::InspectorLine &l) { l.setDatePicker(); }},
        {"inteiro", [](ui::InspectorLine &l) { l.setSpinEdit(); }},
        {"número", [](ui::InspectorLine &l) { l.setSpinEdit(true); }},
    };
    for (const auto &[nome, montar] : tipos) {
        SCOPED_TRACE(nome);
        grade.clear();
        ui::InspectorLine &linha = grade.addLine();
        montar(linha);
        // This text is neither a date nor a number, so none of these editors can hold it.
        // Confirming without a change must leave the line alone; writing back the editor's own
        // value would replace the text with a blank or a zero.
        linha.setText(QStringLiteral("<ReadOnly>"));
        QWidget *editor = abrir(0);
        ASSERT_NE(editor, nullptr);
        tecla(editor, Qt::Key_Return);
        EXPECT_FALSE(editando(0));
        EXPECT_EQ(linha.text(), QStringLiteral("<ReadOnly>"));
    }
}

TEST_F(Inspetor, DataVaziaEDataPreenchida)
{
    ui::InspectorLine &data = grade.addLine();
    data.setDatePicker();
    // An empty text reads as an invalid QDate, which is how a caller recognises a line with no
    // date.
    EXPECT_FALSE(data.date().isValid());

    // Opened on no date and left alone: still no date.
    auto *editor = qobject_cast<QDateEdit *>(abrir(0));
    ASSERT_NE(editor, nullptr);
    // The text is compared trimmed, since an editor standing on no date may still hold blanks.
    EXPECT_EQ(editor->text().trimmed(), QString());
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(data.text(), QString());

    // The first step from no date is today.
    editor = qobject_cast<QDateEdit *>(abrir(0));
    QTest::keyClick(editor, Qt::Key_Up);
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(data.date(), QDate::currentDate());
    EXPECT_EQ(data.text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // Delete empties it again.
    editor = qobject_cast<QDateEdit *>(abrir(0));
    QTest::keyClick(editor, Qt::Key_Delete);
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(data.text(), QString());
    EXPECT_FALSE(data.date().isValid());

    // Digits typed on the line, with no date yet, make the whole date.
    grade.setFocus();
    // The key goes to the grid and not to an editor: it opens the edit and must count as its first
    // digit.
    QTest::keyClick(&grade, Qt::Key_2);
    ASSERT_TRUE(editando(0));
    // With the 2 already entered, these digits complete 25, 12 and 2024. The editor moves from day
    // to month to year by itself, without typed slashes.
    QTest::keyClicks(grade.indexWidget(celula(0)), QStringLiteral("5122024"));
    tecla(grade.indexWidget(celula(0)), Qt::Key_Return);
    EXPECT_EQ(data.text(), QStringLiteral("25/12/2024"));

    // Typed over a date, the digits replace it from the day on.
    editor = qobject_cast<QDateEdit *>(abrir(0));
    // Typing starts at the day even though a date is there: 03, 01 and 2025 replace 25, 12 and
    // 2024.
    QTest::keyClicks(editor, QStringLiteral("03012025"));
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(data.date(), QDate(2025, 1, 3));

    // A text from code, as a stored choice brings it back.
    data.setText(QStringLiteral("31/12/2024"));
    // Nothing was edited here: date() works out its value from the line's text, so a text set from
    // code is enough.
    EXPECT_EQ(data.date(), QDate(2024, 12, 31));
    editor = qobject_cast<QDateEdit *>(abrir(0));
    EXPECT_EQ(editor->date(), QDate(2024, 12, 31));
    EXPECT_EQ(editor->text(), QStringLiteral("31/12/2024"));
    // Escape closes the editor before the line is changed from code again.
    tecla(editor, Qt::Key_Escape);

    data.setDate(QDate(2025, 2, 1));
    EXPECT_EQ(data.text(), QStringLiteral("01/02/2025"));
    // An invalid QDate is the way to empty the line from code.
    data.setDate(QDate());
    EXPECT_EQ(data.text(), QString());

    // Other display formats write what they show.
    data.setDatePicker(QStringLiteral("dd/mm/yy"));
    data.setDate(QDate(2024, 3, 9));
    EXPECT_EQ(data.text(), QStringLiteral("09/03/24"));
    EXPECT_EQ(data.date(), QDate(2024, 3, 9));
}

TEST_F(Inspetor, EscDesfazAEdicao)
{
    // "12" and "99" are valid in each of these kinds, so only Escape can be what keeps the old
    // text. The list is the editable one, because the text has to be typed.
    const std::vector<std::pair<const char *, std::function<void(ui::InspectorLine &)>>> tipos{
        {"texto", [](ui::InspectorLine &) {}},
        {"lista livre", [](ui::InspectorLine &l) { l.setPickList(kSituacoes); }},
        {"inteiro", [](ui::InspectorLine &l) { l.setSpinEdit(); }},
        {"texto com botão", [](ui::InspectorLine &l) { l.setEllipsis([](ui::InspectorLine &) {}); }},
    };
    for (const auto &[nome, montar] : tipos) {
        SCOPED_TRACE(nome);
        grade.clear();
        ui::InspectorLine &linha = grade.addLine();
        montar(linha);
        linha.setText(QStringLiteral("12"));
        // Started after setText, so a count of zero below means that the cancelled edit signalled
        // nothing.
        QSignalSpy mudou(&grade, &ui::InspectorGrid::textChanged);
        QWidget *editor = abrir(0);
        ASSERT_NE(editor, nullptr);
        digitar(editor, QStringLiteral("99"));
        tecla(editor, Qt::Key_Escape);
        EXPECT_FALSE(editando(0));
        EXPECT_EQ(linha.text(), QStringLiteral("12"));
        EXPECT_EQ(mudou.size(), 0);
    }
}

TEST_F(Inspetor, LinhaSomenteLeituraRecusaEdicao)
{
    ui::InspectorLine &fixa = grade.addLine();
    fixa.setText(QStringLiteral("fixo"));
    fixa.setReadOnly(true);
    // Each way into the line has to refuse: the click, F2, a typed character, editLine and a
    // direct setData on the model. A check in only one of them would leave the others open.
    EXPECT_EQ(abrir(0), nullptr);
    QTest::keyClick(&grade, Qt::Key_F2);
    QTest::keyClicks(&grade, QStringLiteral("x"));
    EXPECT_FALSE(editando(0));
    // editLine answers whether an editor opened, so callers can tell a refusal.
    EXPECT_FALSE(grade.editLine(0));
    EXPECT_FALSE(grade.model()->setData(celula(0), QStringLiteral("outro")));
    EXPECT_EQ(fixa.text(), QStringLiteral("fixo"));

    // With a button it opens, for the button only.
    int chamadas = 0;
    ui::InspectorLine &lista = grade.addLine();
    lista.setReadOnly(true);
    // The callback gets the line itself and sets its text. Read-only holds back the operator's
    // typing, not the program, so "Itens(2)" is stored below.
    lista.setEllipsis([&](ui::InspectorLine &l) {
        ++chamadas;
        l.setText(QStringLiteral("Itens(2)"));
    });
    QWidget *editor = abrir(1);
    ASSERT_NE(editor, nullptr);
    auto *texto = editor->findChild<QLineEdit *>();
    // The editor opens so that the button can be reached, but its text part takes no keys: "abc"
    // leaves no trace, and Enter then writes nothing.
    EXPECT_TRUE(texto->isReadOnly());
    QTest::keyClicks(texto, QStringLiteral("abc"));
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(lista.text(), QString());
    editor = abrir(1);
    QTest::mouseClick(editor->findChild<QToolButton *>(), Qt::LeftButton);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(lista.text(), QStringLiteral("Itens(2)"));
}

TEST_F(Inspetor, BotaoDeReticenciasChamaOChamadorQueDefineOTexto)
{
    grade.addLine().setCaption(QStringLiteral("Primeira"));
    ui::InspectorLine &itens = grade.addLine();
    itens.setName(QStringLiteral("Botoes"));
    itens.setText(QStringLiteral("antes"));
    std::vector<QString> vistos;
    // It records the text at the moment of the call, before replacing it, which shows that the
    // line is up to date when the button calls.
    itens.setEllipsis([&](ui::InspectorLine &l) {
        vistos.push_back(l.name() + u'=' + l.text());
        l.setText(QStringLiteral("escolhido"));
    });

    QWidget *editor = abrir(1);
    ASSERT_NE(editor, nullptr);
    auto *botao = editor->findChild<QToolButton *>();
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QStringLiteral("..."));
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], QStringLiteral("Botoes=antes"));
    // The editor still open shows what the dialog chose, and confirming it keeps it.
    EXPECT_EQ(editor->findChild<QLineEdit *>()->text(), QStringLiteral("escolhido"));
    // The callback changed the line while its editor was open. If the editor still held "antes",
    // this Enter would write the old text over the chosen one.
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(itens.text(), QStringLiteral("escolhido"));

    // Typing on the line opens its text with what was typed.
    grade.setFocus();
    // A typed key starts a new text and does not add to the old one: the result is "z" and not
    // "escolhidoz".
    QTest::keyClick(&grade, Qt::Key_Z);
    ASSERT_TRUE(editando(1));
    tecla(grade.indexWidget(celula(1)), Qt::Key_Return);
    EXPECT_EQ(itens.text(), QStringLiteral("z"));

    // A callback that rebuilds the whole inspector.
    itens.setEllipsis([this](ui::InspectorLine &) {
        // The line whose button is being handled, and its open editor, go away in the middle of
        // the click. The grid must not touch either of them once the callback returns.
        grade.clear();
        grade.addLine().setText(QStringLiteral("nova"));
    });
    editor = abrir(1);
    QTest::mouseClick(editor->findChild<QToolButton *>(), Qt::LeftButton);
    // Objects given to deleteLater are freed here, within the test, so a late use of the old
    // editor would show up now. Afterwards the test reads through line(0), because the line that
    // itens named has been cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(grade.count(), 1);
    EXPECT_EQ(grade.line(0).text(), QStringLiteral("nova"));
}

TEST_F(Inspetor, ClearEOutrasLinhasDepois)
{
    // The tester follows the model's signals and checks its consistency at each change, and in
    // Fatal mode it aborts on the first error. It is made before the first line so that the
    // inserts and the clear are covered too.
    QAbstractItemModelTester tester(grade.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const char *nome : {"DataIni", "DataFim", "Cliente"}) {
        ui::InspectorLine &l = grade.addLine();
        l.setName(QString::fromLatin1(nome));
        l.setCaption(QString::fromLatin1(nome));
    }
    // Names are found without regard to case: "cliente" finds "Cliente", the third line, at index
    // 2.
    EXPECT_EQ(grade.indexOf(QStringLiteral("cliente")), 2);
    // An editor is left open on purpose, so that clear has to remove a line that is being edited.
    abrir(1);
    ASSERT_TRUE(editando(1));

    grade.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grade.count(), 0);
    EXPECT_EQ(grade.model()->rowCount(), 0);
    EXPECT_EQ(grade.indexOf(QStringLiteral("Cliente")), -1);
    // With no lines there is no current one, and -1 says so, the same value indexOf gives for an
    // unknown name.
    EXPECT_EQ(grade.currentLine(), -1);

    QSignalSpy mudou(&grade, &ui::InspectorGrid::textChanged);
    ui::InspectorLine &vendedor = grade.addLine();
    vendedor.setName(QStringLiteral("Vendedor"));
    vendedor.setCaption(QStringLiteral("Vendedor"));
    ui::InspectorLine &situacao = grade.addLine();
    situacao.setName(QStringLiteral("Situacao"));
    situacao.setCaption(QStringLiteral("Situação"));
    situacao.setPickList(kSituacoes, true);
    situacao.setText(QStringLiteral("A"));
    EXPECT_EQ(grade.count(), 2);
    EXPECT_EQ(situacao.index(), 1);
    EXPECT_EQ(grade.indexOf(QStringLiteral("Situacao")), 1);
    EXPECT_EQ(grade.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Situação"));
    EXPECT_EQ(exibido(1), QStringLiteral("Ativo"));
    // The first line added to an empty grid becomes the current one, and adding the second doesn't
    // move it.
    EXPECT_EQ(grade.currentLine(), 0);
    ASSERT_EQ(mudou.size(), 1);
    EXPECT_EQ(mudou.at(0).at(0).toInt(), 1);

    auto *texto = qobject_cast<QLineEdit *>(abrir(0));
    ASSERT_NE(texto, nullptr);
    digitar(texto, QStringLiteral("Ana"));
    tecla(texto, Qt::Key_Return);
    EXPECT_EQ(vendedor.text(), QStringLiteral("Ana"));
}

TEST_F(Inspetor, LegendasNaColunaDaEsquerdaComALarguraPedida)
{
    grade.addLine().setCaption(QStringLiteral("Data inicial"));
    grade.addLine().setCaption(QStringLiteral("Data final"));
    // The header and the viewport take their places while events are handled, so the widths are
    // read only after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.captionWidth(), 143);
    EXPECT_EQ(grade.verticalHeader()->width(), 143);
    // The viewport's position includes the grid's frame. With the frame taken off, the values
    // start exactly where the captions end.
    EXPECT_EQ(grade.viewport()->x() - grade.frameWidth(), 143);
    EXPECT_EQ(grade.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Data inicial"));
    EXPECT_EQ(grade.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Data final"));
    // The value column takes the rest.
    EXPECT_EQ(grade.columnWidth(0), grade.viewport()->width());

    // The header must follow a caption that changes after the line was added.
    grade.line(1).setCaption(QStringLiteral("Até"));
    EXPECT_EQ(grade.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Até"));

    grade.setCaptionWidth(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.verticalHeader()->width(), 200);
    EXPECT_EQ(grade.viewport()->x() - grade.frameWidth(), 200);
}

TEST_F(Inspetor, SetasPassamDeLinhaEEnterGrava)
{
    for (int i = 0; i < 3; ++i)
        grade.addLine().setCaption(QStringLiteral("Linha %1").arg(i));
    // The last line is a spin edit because there the arrows mean something else: they step the
    // number and don't leave the line.
    grade.line(2).setSpinEdit();
    grade.setFocus();
    EXPECT_EQ(grade.currentLine(), 0);
    QTest::keyClick(&grade, Qt::Key_Down);
    EXPECT_EQ(grade.currentLine(), 1);
    QTest::keyClick(&grade, Qt::Key_Up);
    EXPECT_EQ(grade.currentLine(), 0);

    // Typing opens the editor with what was typed; Down commits it and goes on.
    QTest::keyClick(&grade, Qt::Key_A);
    ASSERT_TRUE(editando(0));
    QTest::keyClicks(grade.indexWidget(celula(0)), QStringLiteral("b"));
    tecla(grade.indexWidget(celula(0)), Qt::Key_Down);
    EXPECT_FALSE(editando(0));
    EXPECT_FALSE(editando(1));
    EXPECT_EQ(grade.currentLine(), 1);
    EXPECT_EQ(grade.line(0).text(), QStringLiteral("ab"));

    // F2 opens; Up from an edited text commits it and goes back.
    QTest::keyClick(&grade, Qt::Key_F2);
    ASSERT_TRUE(editando(1));
    digitar(grade.indexWidget(celula(1)), QStringLiteral("cd"));
    tecla(grade.indexWidget(celula(1)), Qt::Key_Up);
    EXPECT_EQ(grade.currentLine(), 0);
    EXPECT_EQ(grade.line(1).text(), QStringLiteral("cd"));

    // In a spin edit the arrows step the number; Enter writes it.
    grade.setCurrentLine(2);
    ASSERT_TRUE(grade.editLine(2));
    QWidget *spin = grade.indexWidget(celula(2));
    ASSERT_NE(qobject_cast<QSpinBox *>(spin), nullptr);
    // An empty text counts from zero, so two steps give 2.
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_TRUE(editando(2));
    tecla(spin, Qt::Key_Return);
    EXPECT_EQ(grade.line(2).text(), QStringLiteral("2"));
    // Enter writes the number and stays on the line, unlike the arrows in a text editor, which
    // move on.
    EXPECT_EQ(grade.currentLine(), 2);
}

// A line with sub-lines is an item: closed at first ("+"), opened and closed by a double click
// and the keys; the arrows from an editor pass over closed sub-lines.
TEST_F(Inspetor, ItemComSubLinhasAbreEFecha)
{
    grade.addLine().setCaption(QStringLiteral("Left"));
    ui::InspectorLine &item = grade.addLine();
    item.setCaption(QStringLiteral("Anchors"));
    // A read-only line with no button opens no editor, so the double clicks and keys below act on
    // the item alone.
    item.setReadOnly(true);
    for (const char *sub : {"akLeft", "akTop"}) {
        ui::InspectorLine &l = grade.addLine();
        l.setCaption(QString::fromLatin1(sub));
        // The parent is given by index, and item is still valid after more lines were added. Its
        // sub-lines follow it directly, at 2 and 3.
        l.setParentLine(item.index());
    }
    grade.addLine().setCaption(QStringLiteral("Width"));
    auto legenda = [this](int linha) { return grade.model()->headerData(linha, Qt::Vertical, Qt::DisplayRole).toString(); };
    // Closed sub-lines stay in the model as hidden rows, so indexes don't change when an item
    // opens or closes: the last line is 4 in both states.
    auto mostradas = [this] {
        QList<int> linhas;
        for (int i = 0; i < grade.count(); ++i)
            if (!grade.isRowHidden(i))
                linhas << i;
        return linhas;
    };
    EXPECT_TRUE(grade.hasSubLines(1));
    EXPECT_FALSE(grade.hasSubLines(0));
    // The mark is part of the caption the header returns, not of the caption that was set.
    EXPECT_EQ(legenda(1), QStringLiteral("+ Anchors"));
    EXPECT_EQ(mostradas(), (QList<int>{0, 1, 4}));

    // From an edited text, Down passes over the closed sub-lines.
    ASSERT_TRUE(grade.editLine(0));
    tecla(grade.indexWidget(celula(0)), Qt::Key_Down);
    EXPECT_EQ(grade.currentLine(), 1);
    QTest::keyClick(&grade, Qt::Key_Right);
    EXPECT_TRUE(grade.isExpanded(1));
    EXPECT_EQ(legenda(1), QStringLiteral("- Anchors"));
    // Sub-lines are set apart by four leading spaces in the header text.
    EXPECT_EQ(legenda(2), QStringLiteral("    akLeft"));
    EXPECT_EQ(mostradas(), (QList<int>{0, 1, 2, 3, 4}));
    QTest::keyClick(&grade, Qt::Key_Minus);
    EXPECT_EQ(mostradas(), (QList<int>{0, 1, 4}));
    QTest::keyClick(&grade, Qt::Key_Plus);
    EXPECT_EQ(mostradas(), (QList<int>{0, 1, 2, 3, 4}));

    // Closed while a sub-line is current: the item becomes current.
    grade.setCurrentLine(3);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula(1)).center());
    EXPECT_FALSE(grade.isExpanded(1));
    EXPECT_EQ(grade.currentLine(), 1);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula(1)).center());
    EXPECT_TRUE(grade.isExpanded(1));
    // A double click on a sub-line is its own.
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula(2)).center());
    EXPECT_TRUE(grade.isExpanded(1));

    // Cleared and filled again: a new line starts shown.
    grade.clear();
    grade.addLine().setCaption(QStringLiteral("Top"));
    EXPECT_EQ(mostradas(), QList<int>{0});
}

// Focus moving to another widget in the same window has to commit what was typed, with no Enter or
// arrow.
TEST(InspetorNaJanela, OFocoQueSaiDaGradeGravaOQueFoiDigitado)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *grade = new ui::InspectorGrid;
    auto *outro = new QLineEdit;
    layout->addWidget(grade);
    layout->addWidget(outro);
    grade->addLine();
    grade->addLine().setEllipsis([](ui::InspectorLine &) {});
    janela.resize(420, 300);
    janela.show();
    janela.activateWindow();
    // Keyboard focus follows the active window; without activation focusWidget could be null and
    // the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    for (int linha : {0, 1}) {
        SCOPED_TRACE(linha);
        ASSERT_TRUE(grade->editLine(linha));
        QWidget *editor = grade->indexWidget(grade->model()->index(linha, 0));
        ASSERT_NE(editor, nullptr);
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco == editor || editor->isAncestorOf(foco));
        QTest::keyClicks(foco, QStringLiteral("saiu"));
        outro->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(grade->indexWidget(grade->model()->index(linha, 0)), nullptr);
        EXPECT_EQ(grade->line(linha).text(), QStringLiteral("saiu"));
    }
}


TEST(InspetorNaJanela, EnterGravaAEdicaoEDepoisConfirmaAJanela)
{
    // The parameter window: OK is its default button.
    QDialog janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *grade = new ui::InspectorGrid;
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // In a QDialog, Return that no widget takes presses the default button. An Enter let through
    // by the editor would therefore accept the window in the middle of an edit.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &janela, &QDialog::accept);
    layout->addWidget(grade);
    layout->addWidget(ok);
    grade->addLine().setCaption(QStringLiteral("Cliente"));
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QSignalSpy aceita(&janela, &QDialog::accepted);

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_M);
    ASSERT_NE(grade->indexWidget(grade->model()->index(0, 0)), nullptr);
    // This Return belongs to the edit: it writes "m", and the accepted signal must not have come
    // yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grade->line(0).text(), QStringLiteral("m"));
    EXPECT_EQ(aceita.size(), 0);

    // With no edit open, the grid has to let the same key through, and it reaches OK.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(aceita.size(), 1);
}

}
