// The transport system's prints, through the printer's dialog into a file: "Romaneio" >
// "Emissão..." prints what waits and, on "Sim", records it printed; "Intermunicipal" > "Ordem
// de carregamento" > "Emissão..." with "Numerar ordens" numbers the unbilled orders from the
// first number typed, the numbers in the database and on the printed copy.
#include "operador/Operador.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

using namespace operador;

namespace {

// Two tests drive emission windows of the transport system by simulated clicks and keys, and both
// send the output to a PDF in a directory made for the test. SetUp inserts the people that the
// rows of both tests point to, so each test adds just its own romaneio or orders. Answers to
// dialogs are queued in respostas before the click that raises them, and respostas.Concluir comes
// before the database and the PDF are read. The database shows what was recorded, the PDF what was
// printed.
class ImpressaoDeRomaneios : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        saida = tmp.caminho(QStringLiteral("pdf"));
        // mkpath also succeeds when the directory is already there. A fatal failure here in SetUp
        // keeps the test body from running, so no test prints to a path that doesn't exist.
        ASSERT_TRUE(QDir().mkpath(saida));
        // The numbers are fixed because the tests refer to them: 9501 is the client and sender,
        // 9502 the supplier on the romaneio's item, 9503 the recipient of the orders. Just 9501
        // and 9503 also get a row in CLIENTE.
        Executar(QString::fromUtf8("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9501, 'Cliente do Romaneio', 'N'), "
                                   "(9502, 'Fornecedor do Romaneio', 'N'), (9503, 'Destino da Ordem', 'N')"));
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (9501), (9503)"));
    }
    // "Imprimir..." with the window set to print: the printer's dialog writes `pdf`.
    void ImprimirEmArquivo(QWidget *janela, const QString &pdf)
    {
        Aba(janela, QString::fromUtf8("Exportação"));
        // A click toggles the box, so it is clicked only while checked; clicking a clear box would
        // turn the export on and the printer's dialog would not be the way out.
        if (QAbstractButton *exportar = Botao(janela, QString::fromUtf8("Exportar relatório")); exportar && exportar->isChecked())
            Clicar(janela, QString::fromUtf8("Exportar relatório"));
        // This only queues the answer; the caller still has to click "Imprimir...". The path is
        // captured by value because the handler runs after this method has returned. A failed
        // ASSERT inside leaves the handler alone, not the test, which goes on but is marked as
        // failed.
        respostas.Quando(
            [pdf](QWidget *dialogo) {
                auto *arquivo = dialogo->findChild<QLineEdit *>(QStringLiteral("filename"));
                ASSERT_TRUE(arquivo && arquivo->isVisible());
                ClicarEm(arquivo);
                // Ctrl+A selects the file name already in the box, so that the typed path replaces
                // it instead of being added to it.
                Tecla(Qt::Key_A, Qt::ControlModifier);
                Digitar(pdf);
                Clicar(dialogo, QStringLiteral("Imprimir"));
            },
            QStringLiteral("o diálogo da impressora"));
    }
    QString saida;
};

TEST_F(ImpressaoDeRomaneios, ORomaneioImpressoFicaRegistrado)
{
    // Sitimp starts as 'I'; the test expects 'J' once the question after printing is answered with
    // "Sim".
    Executar(QStringLiteral("insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete, Sitimp) values (9501, 9501, '2026-03-02 00:00:00', 800, 'I')"));
    Executar(QStringLiteral("insert into Romaneioit (Romaneio, Fornecedor, Numdoc, Valor, Peso, Volume) values (9501, 9502, 77, 1000, 10, 1)"));
    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Romaneio"), QString::fromUtf8("Emissão...")},
                            QString::fromUtf8("Emissão de romaneios"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Romaneio.pdf"));
    ImprimirEmArquivo(janela, pdf);
    // The answer is queued before the click that leads to the question. The text includes the
    // count, 1 for the single romaneio inserted, so another count would not match it.
    respostas.Mensagem(QString::fromUtf8("Foram impressos 1 romaneios. Você deseja registrar a impressão ?"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Imprimir..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select Sitimp from Romaneio where Numrom = 9501")).toString(), QStringLiteral("J"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneio: 9501"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fornecedor do Romaneio"))) << texto.toStdString();
}

TEST_F(ImpressaoDeRomaneios, AsOrdensNumeradasNaImpressao)
{
    // Numdoc is left out of the insert, so the numbers expected at the end can come only from the
    // printing.
    Executar(QString::fromUtf8("insert into OrdCarregamentoCT (Numord, Remetente, [Destinatário], [Emissão], Valor) values "
                               "(9501, 9501, 9503, '2026-03-02 00:00:00', 50), (9502, 9501, 9503, '2026-03-02 00:00:00', 60)"));
    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"),
                            {QStringLiteral("Intermunicipal"), QStringLiteral("Ordem de carregamento"), QString::fromUtf8("Emissão...")},
                            QString::fromUtf8("Impressão de ordem de carregamento intermunicipal"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Ordens.pdf"));
    ImprimirEmArquivo(janela, pdf);
    // ImprimirEmArquivo leaves the window on the "Exportação" page, so the page with the numbering
    // box has to be brought up before its controls are clicked.
    Aba(janela, QString::fromUtf8("Opções"));
    Clicar(janela, QString::fromUtf8("Numerar ordens ( não imprime ordens vinculadas )"));
    auto *primeira = janela->findChild<QSpinBox *>(QStringLiteral("edtPrimeiraOrdem"));
    ASSERT_NE(primeira, nullptr);
    ClicarEm(primeira);
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Digitar(QStringLiteral("301"));
    Clicar(janela, QStringLiteral("Imprimir..."));
    respostas.Concluir();
    // Numbers follow the order of Numord: 9501 takes the 301 typed and 9502 the next one, 302. The
    // stored next number is then 301 + 2 = 303, ready for a later run.
    EXPECT_EQ(Valor(QStringLiteral("select Numdoc from OrdCarregamentoCT where Numord = 9501")).toInt(), 301);
    EXPECT_EQ(Valor(QStringLiteral("select Numdoc from OrdCarregamentoCT where Numord = 9502")).toInt(), 302);
    EXPECT_EQ(Valor(QStringLiteral("select Proxima from NumeracaoOrdemCarregamento where Tabela = 'OrdCarregamentoCT'")).toInt(), 303);
    const QString texto = TextoDoPdf(pdf);
    // The second order's number is the one looked for: 302 was never typed, so finding it on paper
    // shows that the print used the number worked out for that order.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("SÉRIE U: 302"))) << texto.toStdString();
}

}
