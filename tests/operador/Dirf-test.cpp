// The DIRF from the services system's "Movimento" > "DIRF": from 2013 the suppliers' codes
// checked first (a supplier without one listed, "Gerar" kept off), then the file of the period
// written and said so; up to 2010 the records of 730 characters; the options' link to the
// stored layout of the file up to 2010 opens the designer on that file's data.
#include "operador/Operador.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace operador;

namespace {

// Drives the DIRF windows as a user would, then checks what they left in the file and the
// database. The generation tests seed one invoice with its tax first, and the codes and amounts
// expected in the files trace back to it. Each test queues its answers to the coming windows
// before it clicks the menu. The handlers type, click and copy what they see into locals captured
// by reference, and these are read only after Concluir.
class Dirf : public SuiteConectada {
protected:
    // A service invoice of branch D1 with its IRRF, of a supplier whose IRRF code is `codigo`
    // (none when empty).
    void Movimento(const QString &codigo)
    {
        Executar(QStringLiteral("update PEMPRESA set CGC = '11222333000181'"));
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, ESTADO) values ('D1', 'Filial da DIRF', '000146', 'MG')"));
        // 14601 answers for the file, 14602 for the company, and 14603 is the supplier. Their
        // document numbers differ, so a file that mixed them up would show it.
        Executar(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE, EMAIL) values "
                                   "(14601, 'Rita Responsável', '12345678909', '3132221234', 'rita@exemplo.com'), "
                                   "(14602, 'Sérgio Sócio', '98765432100', null, null), "
                                   "(14603, 'Serviços Catorze Ltda', '11111111000191', null, null)"));
        // An empty code is stored as null, not as a quoted empty string; a given one gets its
        // quotes here, so 1708 goes in as '1708'.
        Executar(QString::fromUtf8("insert into FORNEC (FORNECEDOR, \"CódigoRetençãoIRRF\") values (14603, %1)")
                     .arg(codigo.isEmpty() ? QStringLiteral("null") : u'\'' + codigo + u'\''));
        // The tax is a document of its own, tied to the invoice by DespesaPag = 14601 and without
        // a supplier, so the 30 withheld reaches supplier 14603 only through the invoice. Both are
        // dated March 2026, which decides the month their amounts fall in.
        Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FILIAL, FORNECEDOR, DATAEMI, TOTITENS, VALORLCTO, DespesaPag) values "
                                   "(14601, 'Nota de serviço', 'E', 'D1', 14603, '2026-03-10 00:00:00', 2000, 2000, null), "
                                   "(14602, 'IRRF', 'E', 'D1', null, '2026-03-10 00:00:00', 30, 30, 14601)"));
    }

    QString Arquivo(const char *nome)
    {
        // Only the folder is created, never the file, and the same name gives the same path each
        // time, so a test can call this again to ask whether the window wrote anything.
        const QString arquivo = QDir(tmp.caminho(QStringLiteral("dirf"))).filePath(QString::fromLatin1(nome));
        QDir().mkpath(QFileInfo(arquivo).path());
        return arquivo;
    }

    // The period, branch, year, responsibles and file of the 2013 window.
    static void Digitar2013(QWidget *janela, const QString &arquivo)
    {
        DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01012026"));
        DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31122026"));
        // The reference year is one past the period's year, so the two can be told apart in the
        // first record, Dirf|2027|2026.
        Preencher(janela, QString::fromUtf8("Ano Referência"), QStringLiteral("2027"));
        Preencher(janela, QStringLiteral("Filial"), QStringLiteral("D1"));
        Preencher(janela, QString::fromUtf8("Responsável pela empresa"), QStringLiteral("14602"));
        Preencher(janela, QString::fromUtf8("Responsável pela emissão"), QStringLiteral("14601"));
        Preencher(janela, QStringLiteral("Arquivo a gerar (.txt)"), arquivo);
    }
};

TEST_F(Dirf, De2013VerificadaEGeradaPelaJanela)
{
    Movimento(QStringLiteral("1708"));
    const QString arquivo = Arquivo("DIRF2026.TXT");
    EscolherSistema(QString::fromUtf8("Serviços"));
    QString titulo;
    bool gerarDesligado = false;
    // Registered before the menu click, since the window is answered while it is on the screen.
    // The locals start as an empty title and false, values that fail the checks below, so a window
    // that never came can't pass.
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            gerarDesligado = !janela->findChild<QPushButton *>(QStringLiteral("btnGerar"))->isEnabled();
            Digitar2013(janela, arquivo);
            respostas.Mensagem(QString::fromUtf8("Não há fornecedores sem código de retenção preenchido"));
            Clicar(janela, QStringLiteral("Verificar"));
            // the file's message comes once the window has closed
            respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da DIRF de 2013"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("DIRF"), QStringLiteral("Anos posteriores a 2012...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Dirf 2013 - Geração"));
    EXPECT_TRUE(gerarDesligado) << "Gerar waits for the check";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("Dirf|2027|2026|N|000000000000||\r\nRESPO|12345678909|")) << bytes.left(80).toStdString();
    // The text is Latin-1, with ç as the single byte e7. Amounts have a place per month and no
    // decimal separator: 2000 in March gives 0, 0, 200000, and the tax of 30 gives 0, 0, 3000.
    EXPECT_TRUE(bytes.contains("\r\nIDREC|1708|\r\nBPJDEC|11111111000191|Servi\xe7os Catorze Ltda|\r\nRTRT|0|0|200000|"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nRTIRF|0|0|3000|")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("FIMDirf|\r\n"));
}

TEST_F(Dirf, FornecedorSemCodigoListado)
{
    Movimento({});
    EscolherSistema(QString::fromUtf8("Serviços"));
    QStringList listados;
    // Starts true so that the test fails if the handler never runs.
    bool gerarLigado = true;
    respostas.Quando(
        [&](QWidget *janela) {
            Digitar2013(janela, Arquivo("SEMCODIGO.TXT"));
            // Nested because the list comes up during the click on Verificar below; its answer has
            // to be waiting by then.
            respostas.Quando(
                [&](QWidget *lista) {
                    EXPECT_EQ(lista->windowTitle(), QString::fromUtf8("Fornecedores da DIRF sem código de retenção"));
                    if (auto *g = lista->findChild<QTreeWidget *>())
                        for (int i = 0; i < g->topLevelItemCount(); ++i)
                            listados << g->topLevelItem(i)->text(0) + u' ' + g->topLevelItem(i)->text(1);
                    Clicar(lista, QStringLiteral("Fechar"));
                },
                QStringLiteral("a lista dos fornecedores sem código"));
            Clicar(janela, QStringLiteral("Verificar"));
            // Taken after the check and its list, so it shows the state they left the button in.
            gerarLigado = janela->findChild<QPushButton *>(QStringLiteral("btnGerar"))->isEnabled();
            Clicar(janela, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("a janela da DIRF de 2013"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("DIRF"), QStringLiteral("Anos posteriores a 2012...")});
    respostas.Concluir();
    EXPECT_EQ(listados, QStringList{QString::fromUtf8("14603 Serviços Catorze Ltda")});
    EXPECT_FALSE(gerarLigado);
    // Digitar2013 had typed this same path, so its absence shows that nothing was generated before
    // Cancelar.
    EXPECT_FALSE(QFile::exists(Arquivo("SEMCODIGO.TXT")));
}

TEST_F(Dirf, Ate2010GeradaPelaJanela)
{
    // The movement is still of 2026: this window works on the period typed and is not held to the
    // years in its menu caption.
    Movimento(QStringLiteral("1708"));
    const QString arquivo = Arquivo("DIRF2010.TXT");
    EscolherSistema(QString::fromUtf8("Serviços"));
    QString titulo;
    respostas.Quando(
        [&](QWidget *janela) {
            titulo = janela->windowTitle();
            DigitarData(janela, QStringLiteral("edtDataInicial"), QStringLiteral("01012026"));
            DigitarData(janela, QStringLiteral("edtDataFinal"), QStringLiteral("31122026"));
            Preencher(janela, QStringLiteral("Ano base"), QStringLiteral("2026"));
            Clicar(janela, QStringLiteral("Consolidar dados de todas as filiais"));
            Preencher(janela, QString::fromUtf8("Responsável pela emissão"), QStringLiteral("14601"));
            Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
            Clicar(janela, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("a janela da DIRF até 2010"));
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("DIRF"), QStringLiteral("Anos anteriores a 2010...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Arquivo - Dirf - Geração"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Splitting at the line feed leaves the carriage return on each record, so 730 characters
    // measure 731 and the last one is at index 729. The fourth piece is what follows the third
    // line feed. The assert on the count also protects the indexing below.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 4) << "the header, the beneficiary, the code's totals and the end";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i].size(), 731) << i;
        EXPECT_EQ(linhas[i].at(729), '9') << i;
    }
    // After 00000002 and a 2 come the company's CGC 11222333000181, the code 1708, another 2 and
    // the supplier's CGC 11111111000191.
    EXPECT_TRUE(linhas[1].startsWith("000000022112223330001811708211111111000191")) << linhas[1].left(50).toStdString();
}

// The company's options are an administrator's.
class ModeloDaDirf : public SuiteDoAdministrador {};

// "Banco de Dados" > "Opções...", page "Serviços": the link opens the designer over the file's
// datasets and the built-in layout (nothing is stored yet); closed without saving, nothing is stored.
TEST_F(ModeloDaDirf, LinkDasOpcoesAbreODesigner)
{
    QString titulo;
    QStringList dados, bandas;
    // The answers are nested as the windows are: the options open the designer, and leaving the
    // designer raises the question. Each is queued before the action that brings its window.
    respostas.Quando(
        [&](QWidget *opcoes) {
            Aba(opcoes, QString::fromUtf8("Serviços"));
            respostas.Quando(
                [&](QWidget *designer) {
                    titulo = designer->windowTitle();
                    if (auto *arvore = designer->findChild<QTreeWidget *>(QStringLiteral("Dados")))
                        for (int i = 0; i < arvore->topLevelItemCount(); ++i)
                            dados << arvore->topLevelItem(i)->text(0);
                    // Keeps the items with a parent but no grandparent, the second level of the
                    // tree: the bands, without the root above them or the objects inside them.
                    if (auto *estrutura = designer->findChild<QTreeWidget *>(QStringLiteral("Estrutura")))
                        for (QTreeWidgetItemIterator i(estrutura); *i; ++i)
                            if ((*i)->parent() && !(*i)->parent()->parent())
                                bandas << (*i)->text(0);
                    // the built-in layout was never stored: leaving asks, and "Não" keeps none
                    respostas.Mensagem(QString::fromUtf8("Salvar as alterações"), QString::fromUtf8("Não"));
                    Tecla(Qt::Key_Escape);
                },
                QString::fromUtf8("o desenho do arquivo da DIRF"));
            Clicar(opcoes, QStringLiteral("Editar modelo do arquivo da DIRF"));
            // Lets the designer and its question finish before the options beneath them are
            // cancelled.
            respostas.Concluir(1000);
            Clicar(opcoes, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("as opções"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Opções...")});
    respostas.Concluir();
    EXPECT_TRUE(titulo.contains(QStringLiteral("Modelo de arquivo da DIRF"))) << titulo.toStdString();
    // the gathering as frpCampos; the stored layout itself (Parfn) is not offered
    EXPECT_EQ(dados, (QStringList{QStringLiteral("frpCampos"), QStringLiteral("frpCadastro"), QStringLiteral("frpEmpresa"),
                                  QStringLiteral("frpFilial"), QStringLiteral("frpResponsavel")}));
    EXPECT_EQ(bandas, (QStringList{QStringLiteral("bndTitulo"), QStringLiteral("bndGrupo"), QStringLiteral("bndDados"), QStringLiteral("bndTotais")}));
    // Holds for a null and for an empty column alike, as both read as an empty string.
    EXPECT_TRUE(Valor(QStringLiteral("select ModeloDirf from PARFN")).toString().isEmpty())
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
