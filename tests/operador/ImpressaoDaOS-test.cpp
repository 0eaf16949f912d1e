// The maintenance planner keeps the risks of the workshop under "Tabela" > "Medidas de Controle
// por Local" > "Edição...", then prints a corrective order from "Movimento" > "Ordem de serviço"
// > "Emissão" > "Corretivas...": without a code the print is refused, with the order's code the
// work sheet carries the order and the workshop's risk with its measures. F2 in the code box
// finds the order among those the print prints.
#include "operador/Operador.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

using namespace operador;

namespace {

// Prints maintenance orders from the menu and checks the text of the resulting PDF. The fixture
// stores one corrective order (7) and one preventive order (8) for the same equipment and
// workshop, along with a risk that is not yet linked to any place. Each test opens its print
// window, gives the order's code by typing or by lookup, exports to a temporary file and searches
// its text. Only the first test links the risk to the workshop, through the edit form, before
// printing.
class ImpressaoDaOS : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function. Without
        // this check the inserts would still run after a setup that did not complete.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Rows that others refer to come first: branch, place, model and equipment, then the
        // orders and their items. The codes are shared between rows, such as "CR-01" and "RV01",
        // so a change in one has to be repeated in the others. Order 8 differs from 7 in its types
        // and in having Liberada set to "S".
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL, OrientacoesDeSeguranca) values ('01', 'Matriz', 'Use os EPIs')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('OF1', 'Oficina', '01', 'S')",
                 "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
                 "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'OF1', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
                 "insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('RV01', 'Revisão do freio', 'Revisão')",
                 "insert into RiscosSM (Id, Descrição, Medidas) values (1, 'Ruído', 'Protetor auricular')",
                 "insert into OSINTERNASM (NUMOS, CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, SUBTIPO) values "
                 "(7, '2026OF100007C', 'M', 'C', 'CR-01', '2026-03-02', 'OF1', 'Regular')",
                 "insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS) values (7, 1, 'RV01', 'C', 'C')",
                 "insert into OSINTERNASM (NUMOS, CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, SUBTIPO, Liberada) values "
                 "(8, '2026OF100008P', 'A', 'P', 'CR-01', '2026-03-02', 'OF1', 'Regular', 'S')",
                 "insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, Imprimir) values (8, 1, 'RV01', 'P', 'R', NULL)",
             })
            Executar(QString::fromUtf8(sql));
        EscolherSistema(QString::fromUtf8("Manutenção"));
    }
};

TEST_F(ImpressaoDaOS, RiscoDoLocalNaCorretiva)
{
    QWidget *medidas = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Medidas de Controle por Local"), QString::fromUtf8("Edição...")},
                                   QStringLiteral("EdicaoMedidasDeControle"));
    ASSERT_NE(medidas, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(medidas, QStringLiteral("Local"), QStringLiteral("OF1"));
    QAbstractItemView *grade = Grade(medidas);
    ASSERT_NE(grade, nullptr);
    // The risk is entered by its description; the query after OK looks for Risco = 1, the Id that
    // "Ruído" has in RiscosSM.
    NovaLinha(grade, QStringLiteral("Risco"), {QString::fromUtf8("Ruído")});
    Clicar(medidas, QStringLiteral("OK"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MedidasDeControle where Local = 'OF1' and Risco = 1")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Emissão"), QStringLiteral("Corretivas...")},
                                  QString::fromUtf8("Ordem de serviço corretiva: Impressão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Aba(janela, QString::fromUtf8("Opções"));
    // The expected message is registered before the click that raises it. The code box has not
    // been filled yet, which is the condition being refused.
    respostas.Mensagem(QString::fromUtf8("É preciso informar o código da OS, ou um filtro"));
    Clicar(janela, QStringLiteral("Visualizar"));
    respostas.Concluir(300);

    // The code is typed without separators and printed with them: "2026OF100007C" is cut into 4,
    // 3, 5 and 1 characters and comes out as "2026-OF1-00007-C".
    Preencher(janela, QString::fromUtf8("Ordem de Serviço"), QStringLiteral("2026OF100007C"));
    // The process id in the name keeps test processes running at the same time from writing to the
    // same file.
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("CorretivaOF1-%1.pdf").arg(QCoreApplication::applicationPid()));
    // Removes any file left by an earlier run, so that finding one afterwards means this export
    // wrote it.
    QFile::remove(pdf);
    // The window may be closed or destroyed during the export. The QPointer then becomes null, and
    // the closing step below is skipped instead of using a dangling pointer.
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(janela, pdf);
    // With no PDF the text stays empty, so the checks below fail and show the messages that
    // appeared on screen.
    const QString texto = QFile::exists(pdf) ? TextoDoPdf(pdf) : QString();
    QFile::remove(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("2026-OF1-00007-C"))) << texto.toStdString() << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Revisão do freio"))) << texto.toStdString();
    // The risk and its measures are not part of the order's rows. They reach the sheet through the
    // order's place, OF1, and the link saved in the form at the start of this test.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Ruído"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Protetor auricular"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// "Preventivas...": the released order by its code, with its service.
TEST_F(ImpressaoDaOS, PreventivaPeloCodigo)
{
    // No risk is linked in this test, so the sheet is checked only for its title, code and
    // service.
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Emissão"), QStringLiteral("Preventivas...")},
                                  QString::fromUtf8("Ordem de serviço: Impressão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Aba(janela, QString::fromUtf8("Opções"));
    Preencher(janela, QString::fromUtf8("Ordem de Serviço"), QStringLiteral("2026OF100008P"));
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("PreventivaOF1-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(janela, pdf);
    const QString texto = QFile::exists(pdf) ? TextoDoPdf(pdf) : QString();
    QFile::remove(pdf);
    // The title tells this sheet apart from the corrective one; the service "RV01" belongs to both
    // orders and could not do so.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("ORDEM DE SERVIÇOS PREVENTIVOS"))) << texto.toStdString() << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2026-OF1-00008-P"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Revisão do freio"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// F2 in "Ordem de Serviço" of the corrective print: the lookup lists the corrective orders, the
// code typed in its search and Enter twice choose the order, which then prints.
TEST_F(ImpressaoDaOS, CorretivaEscolhidaPelaPesquisa)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Emissão"), QStringLiteral("Corretivas...")},
                                  QString::fromUtf8("Ordem de serviço corretiva: Impressão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Aba(janela, QString::fromUtf8("Opções"));
    // The box is kept in a variable because it needs the focus for F2 and is read again once the
    // lookup closes.
    QWidget *codigo = Campo(janela, QString::fromUtf8("Ordem de Serviço"));
    ASSERT_NE(codigo, nullptr);
    ClicarEm(codigo);
    QString titulo;
    // Registered before F2 is pressed, since the lookup is answered while it is open. The title is
    // copied out and compared later, when the dialog may no longer exist.
    respostas.Quando([&](QWidget *dialogo) {
        titulo = dialogo->windowTitle();
        Digitar(QStringLiteral("2026OF100007C"));
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
    }, QStringLiteral("a busca da OS"));
    Tecla(Qt::Key_F2);
    respostas.Concluir(2000);
    // The lookup's title is the print window's own title followed by ": Localizar", so renaming
    // that window changes this text as well.
    EXPECT_EQ(titulo, QString::fromUtf8("Ordem de serviço corretiva: Impressão: Localizar"));
    // Campo gives a plain QWidget, which has no text(); the cast also confirms that the box is a
    // line edit.
    auto *caixa = qobject_cast<QLineEdit *>(codigo);
    ASSERT_NE(caixa, nullptr);
    // The code was typed in the lookup's search, not in this box, so finding it here shows that
    // the choice was carried back.
    EXPECT_EQ(caixa->text(), QStringLiteral("2026OF100007C")) << respostas.TextosMostrados().join(u'\n').toStdString();

    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("CorretivaPesquisada-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    QPointer<QWidget> aberta(janela);
    // Nothing is typed in the print window before exporting, so the order on the sheet is the one
    // chosen in the lookup.
    ExportarEmPdf(janela, pdf);
    const QString texto = QFile::exists(pdf) ? TextoDoPdf(pdf) : QString();
    QFile::remove(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("2026-OF1-00007-C"))) << texto.toStdString() << respostas.TextosMostrados().join(u'\n').toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
