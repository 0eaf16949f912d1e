// The About box on a real company: the status text and its colour, the change history beside
// the program, the operations log of the last weeks, and the support file that must leave no
// trace.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Log.h"
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "dbtools/StatusDoBanco.h"
#include "mainwindow/servicos/SobreEsteSistema.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Points TMPDIR at the given folder for one scope. On Unix Qt takes its temporary path from this
// variable, so a folder the program makes there lands under a place the test can look into. The
// destructor writes the earlier value back.
struct PastaTemp {
    // The member initialiser runs before the constructor's body, so the earlier value is read
    // before qputenv overwrites it.
    QByteArray antes = qgetenv("TMPDIR");
    explicit PastaTemp(const QString &pasta) { qputenv("TMPDIR", pasta.toLocal8Bit()); }
    ~PastaTemp() { qputenv("TMPDIR", antes); }
};

// A "History.md" beside the test program for a scope, as the build puts one beside the program.
struct Historia {
    QString arquivo = QDir(os::programFolder()).filePath(QStringLiteral("History.md"));
    explicit Historia(const QByteArray &texto)
    {
        // The QFile lives in the constructor, so it is closed and flushed when the constructor
        // returns. A window that reads the history afterwards finds the whole text.
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto);
    }
    // The file lies in a folder all tests of this program share. Left behind, it would turn the
    // missing-file case of a later run into a found one.
    ~Historia() { QFile::remove(arquivo); }
};

class Sobre : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Runs after the base has set up the module. The hooks behind GanchosLog() are reached
        // without an object, so they outlive a single test, and TearDown empties both before the
        // base takes its own parts down.
        RegistrarStatusDoBanco();
    }
    void TearDown() override
    {
        GanchosLog().listarStatusDoBancoDeDados = nullptr;
        GanchosLog().listarTabelasDeParametros = nullptr;
        ModuloConectado::TearDown();
    }
    static bool Vermelho(const TSobreEsteSistema &janela)
    {
        // Reads the colour from the edit's palette and not from StatusComFalha(), so the tests
        // check the flag and what the operator sees separately.
        return janela.edtSisInfo->palette().color(QPalette::Text) == QColor(Qt::red);
    }
};

TEST_F(Sobre, TheStatusTextNamesTheDatabaseRevisionAndTurnsRedForADatabaseBehindTheProgram)
{
    {
        // A database never analysed has nothing to report: red too.
        TSobreEsteSistema janela;
        EXPECT_TRUE(janela.StatusComFalha());
    }
    // One finished analysis: begun at 10:00:00, ended at 11:30:15, released at 12:00:00. This row
    // is the one thing that differs from the window above, so it accounts for the flag turning
    // false.
    ModuloDados->EmpresaAdm.execute(
        QStringLiteral("insert into StatusBD (Status, \"Hora da liberação\", \"Liberado por\", Inicio, Final, Operador, "
                       "\"Parâmetros\") values ('Analisado', '2026-03-02 12:00:00', 'Ana', '2026-03-02 10:00:00', "
                       "'2026-03-02 11:30:15', 'Bruno', 'Completo')"));
    {
        TSobreEsteSistema janela;
        const QString texto = janela.edtSisInfo->toPlainText();
        EXPECT_TRUE(texto.contains(QStringLiteral("Revisão do banco de dados: "))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Janelas na memória:")));
        EXPECT_FALSE(texto.contains(QString::fromLatin1(Senha))) << "no password in the text";
        EXPECT_FALSE(janela.StatusComFalha());
        EXPECT_FALSE(Vermelho(janela));
        EXPECT_TRUE(janela.pgcInfo->isTabVisible(janela.pgcInfo->indexOf(janela.tbsLog)));
    }
    // The analysis row from above stays in place. The red of the next window therefore comes from
    // the revision alone, not from a missing analysis.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("UPDATE PEMPRESA SET RevisaoDoBD = '1'"));
    TSobreEsteSistema atrasada;
    EXPECT_TRUE(atrasada.edtSisInfo->toPlainText().contains(QStringLiteral(" DESATUALIZADO")));
    EXPECT_TRUE(atrasada.StatusComFalha());
    EXPECT_TRUE(Vermelho(atrasada));
}

TEST_F(Sobre, WithoutAConnectionThereIsNoLogPage)
{
    // The pointer is set to null after the delete, so code that tests it finds no connection and
    // not the address of a deleted object.
    delete ModuloDados;
    ModuloDados = nullptr;
    TSobreEsteSistema janela;
    EXPECT_FALSE(janela.pgcInfo->isTabVisible(janela.pgcInfo->indexOf(janela.tbsLog)));
    EXPECT_TRUE(janela.edtSisInfo->toPlainText().contains(QStringLiteral("Sem conexão com servidor SQL")));
}

TEST_F(Sobre, TheHistoryPageShowsTheFileBesideTheProgramOrSaysItIsMissing)
{
    {
        TSobreEsteSistema janela;
        QFile::remove(QDir(os::programFolder()).filePath(QStringLiteral("History.md")));
        try {
            // The page's change handler is called directly, so its exception reaches this try
            // block instead of passing through Qt's signal delivery.
            janela.pgcInfoChange(janela.pgcInfo->indexOf(janela.tbsHistoria));
            ADD_FAILURE() << "a missing file is an error";
        } catch (const std::exception &e) {
            // Just the first line of the message is compared: section with 0, 0 cuts at the first
            // line break, so text after it may vary.
            EXPECT_EQ(QString::fromUtf8(e.what()).section(u'\n', 0, 0), QStringLiteral("Arquivo 'History.md' não encontrado"));
        }
    }
    Historia historia("# Histórico\n\n- Relatório de aniversários\n");
    TSobreEsteSistema janela;
    janela.pgcInfoChange(janela.pgcInfo->indexOf(janela.tbsHistoria));
    // The accented letters are the point: "ó" is two bytes in UTF-8, and a reader taking each byte
    // for a character would show two characters in its place.
    EXPECT_EQ(janela.edtHistory->toPlainText(), QStringLiteral("# Histórico\n\n- Relatório de aniversários\n"))
        << "read as UTF-8";
}

TEST_F(Sobre, TheLogListsTheEntriesFromTheLastDayOfTheMonthBeforeLastNewestFirst)
{
    const QDate hoje = QDate::currentDate();
    // Counted from the first of the month, since addMonths clamps a day the target month lacks.
    // With today at 15 March 2026: 1 March, back a month to 1 February, back a day to 31 January.
    const QDate limite = QDate(hoje.year(), hoje.month(), 1).addMonths(-1).addDays(-1);
    struct Caso {
        QDateTime hora;
        const char *complemento;
    };
    // The rows go in out of date order, so the expected order cannot come from the order of
    // insertion. The first one lies in the last second before the limit day; the second shows that
    // the limit day itself counts. Ten days after the limit is before today even on the first of a
    // month.
    const Caso casos[] = {
        {QDateTime(limite.addDays(-1), QTime(23, 59, 59)), "antes do limite"},
        {QDateTime(limite, QTime(8, 0)), "no limite"},
        {QDateTime(hoje, QTime(0, 1)), "hoje"},
        {QDateTime(limite.addDays(10), QTime(12, 0)), "no meio"},
    };
    // Written as the program writes the log, the hour as a parameter.
    db::Dataset insercao;
    insercao.setConnection(&ModuloDados->EmpresaAdm);
    insercao.setSql(QStringLiteral("INSERT INTO RegMov (Hora, Operador, Tipo, Complemento) VALUES (:Hora, 'admin', 'Teste', :Texto)"));
    for (const Caso &c : casos) {
        insercao.paramByName(QStringLiteral("Hora")).setValue(c.hora);
        insercao.paramByName(QStringLiteral("Texto")).setValue(QString::fromUtf8(c.complemento));
        insercao.execSQL();
    }
    TSobreEsteSistema janela;
    janela.pgcInfo->setCurrentWidget(janela.tbsLog);
    ASSERT_TRUE(janela.qryRegmov.isActive());
    QStringList lidos;
    for (janela.qryRegmov.first(); !janela.qryRegmov.eof(); janela.qryRegmov.next())
        lidos << janela.qryRegmov.fieldByName(QStringLiteral("Complemento")).asString();
    // "antes do limite" must be absent, and the other three run from today back to the limit day.
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("hoje"), QStringLiteral("no meio"), QStringLiteral("no limite")}));
}

TEST_F(Sobre, TheSupportFileLiesInANewPrivateFolderWithoutThePasswordAndIsGoneAfterThePageClosesEvenOnError)
{
    testsupport::PastaTemporaria temp;
    // Declared after the folder, so destroyed before it: TMPDIR is restored while the folder it
    // named still exists.
    PastaTemp pastaTemp(temp.caminho());
    DefinirEnderecoDoSuporte(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    // The replacement opener reports success without starting a browser. The call hands back the
    // previous opener, which is kept to be put back at the end.
    const TAbridorDeEndereco abridor = DefinirAbridorDeEndereco([](const QUrl &) { return true; });
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "the support window fails" : "the support window closes");
        QString arquivo, conteudo;
        QFile::Permissions permissoes;
        // The callback stands in for the operator while the support window is open. The file
        // exists during that time, so its path, content and permissions are copied into the outer
        // variables here and judged after the click returns.
        ui::ScopedModalRunner runner([&](QWidget *w) -> int {
            auto *suporte = qobject_cast<TSuporteQVR *>(w);
            if (!suporte)
                return 0;
            // The path stands between the first pair of apostrophes in the message: from "x
            // 'a/LogQVR.txt' y", field 1 is "a/LogQVR.txt".
            arquivo = suporte->mensagem.section(u'\'', 1, 1);
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                conteudo = QString::fromLatin1(f.readAll());
            permissoes = QFileInfo(QFileInfo(arquivo).absolutePath()).permissions();
            // Thrown after everything has been captured, so the failing round goes through the
            // same checks as the normal one.
            if (falha)
                throw std::runtime_error("página fechada com erro");
            return 1;
        });
        TSobreEsteSistema janela;
        if (falha)
            EXPECT_ANY_THROW(janela.URLdaQVRClick());
        else
            janela.URLdaQVRClick();
        // Without this stop, a support window that never opened would leave the path empty, and
        // the checks that nothing exists any more would prove nothing.
        ASSERT_FALSE(arquivo.isEmpty());
        EXPECT_TRUE(QDir::cleanPath(arquivo).startsWith(QDir::cleanPath(temp.caminho())));
        EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("LogQVR.txt"));
        EXPECT_TRUE(QFileInfo(arquivo).absolutePath().section(u'/', -1).startsWith(QStringLiteral("sobre")));
        EXPECT_FALSE(conteudo.isEmpty());
        EXPECT_FALSE(conteudo.contains(QString::fromLatin1(Senha)));
        // No bit for group or others may be set on the folder: 0700 passes, 0755 does not.
        EXPECT_EQ(permissoes & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(arquivo).absolutePath()));
    }
    DefinirAbridorDeEndereco(abridor);
    DefinirEnderecoDoSuporte({});
}

TEST_F(Sobre, TwoSupportFilesOfTheSameSecondGetFoldersOfTheirOwn)
{
    testsupport::PastaTemporaria temp;
    PastaTemp pastaTemp(temp.caminho());
    DefinirEnderecoDoSuporte(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    const TAbridorDeEndereco abridor = DefinirAbridorDeEndereco([](const QUrl &) { return true; });
    TSobreEsteSistema janela;
    QStringList pastas;
    ui::ScopedModalRunner runner([&](QWidget *w) -> int {
        if (auto *suporte = qobject_cast<TSuporteQVR *>(w)) {
            // The folder is recorded before the size is tested. The nested click runs this
            // callback again with two entries in the list, so it goes no deeper.
            pastas << QFileInfo(suporte->mensagem.section(u'\'', 1, 1)).absolutePath();
            // The second request while the first one's window is still open.
            if (pastas.size() == 1)
                janela.URLdaQVRClick();
        }
        return 1;
    });
    janela.URLdaQVRClick();
    ASSERT_EQ(pastas.size(), 2);
    EXPECT_NE(pastas[0], pastas[1]);
    DefinirAbridorDeEndereco(abridor);
    DefinirEnderecoDoSuporte({});
}

}

// "Desenvolvido por" leads to the maker the installation's file names; without one the line goes.
TEST_F(Sobre, TheMakersLineShowsOnlyWithAMakerInTheInstallationsFile)
{
    const QString ini = QDir(os::programFolder()).filePath(QStringLiteral("tessela.instalacao.ini"));
    // The test writes and removes this very file, so it refuses to start when one is already
    // there.
    ASSERT_FALSE(QFileInfo::exists(ini));
    // The empty name must come first: that round runs with no file at all, and the file the second
    // round writes stays until the end of the test.
    for (const QByteArray &fabricante : {QByteArray(), QByteArray("Oficina de Sistemas")}) {
        SCOPED_TRACE(fabricante.toStdString());
        if (!fabricante.isEmpty()) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Instalacao]\nFabricante=" + fabricante + "\n");
        }
        TSobreEsteSistema janela;
        auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("lblDesenvolvidoPor"));
        ASSERT_NE(rotulo, nullptr);
        // The window is not shown here, so isVisible() would be false in both rounds. isHidden()
        // tells whether the label itself was hidden.
        EXPECT_EQ(!rotulo->isHidden(), !fabricante.isEmpty());
        EXPECT_EQ(!janela.lblCompanyName->isHidden(), !fabricante.isEmpty());
        EXPECT_EQ(janela.lblCompanyName->text(), QString::fromUtf8(fabricante));
    }
    QFile::remove(ini);
}
