// The quote editor: its stages and modes, the totals its items keep, and what a save writes per
// stage, on a real company database.
#include "sales/EdicaoOrcamento.h"
#include "sales/PosicaoDoOrcamento.h"
#include "sales/OutrasCaracteristicasDoOrcamento.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "sales/EtapasOrcamento.h"
#include "Sf/consultas/ConsultaClientesEmAtraso.h"

#include "Caixas/SelecionarCreditos.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/forms/dialogos/Ajuda.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "platform/ui/FieldLink.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "support/ModuloConectado.h"
#include "Sf/ParametroDaEmpresa.h"
#include "database/procedures/ConsultasExternas.h"

#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include "Repositorio/forms/controles/DBEdicao.h"
#include <functional>
#include <map>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace orcamento_teste {

using namespace sales;

// Holds the stage table and the form registry to the same stages. It needs no database, so it uses
// plain TEST.
TEST(EtapasOrcamento, CadaEtapaComOQueMuda)
{
    struct Caso {
        const char *etapa;
        const char *nome;
        const char *situacao;
        const char *data;
        bool crm;
    };
    // A null nome leaves out the registry half for that row. "Outra" is a text that names no stage
    // and comes back with an empty situation, no date column and no CRM. "AprovaçãoReposição"
    // shares situation A and DATAPROV with "Aprovação".
    const Caso casos[] = {
        {"", "EdicaoOrcamento", "", "", true},
        {"Atendimento", "EdicaoOrcamentoAtendimento", "E", "", true},
        {"Confirmação", "EdicaoOrcamentoConfirmacao", "C", "DATACONF", false},
        {"Aprovação", "EdicaoOrcamentoAprovacao", "A", "DATAPROV", false},
        {"AprovaçãoReposição", nullptr, "A", "DATAPROV", false},
        {"Visualização", "EdicaoOrcamentoVisualizacao", "", "", false},
        {"Manutenção", "EdicaoOrcamentoManutencao", "", "", false},
        {"Outra", nullptr, "", "", false},
    };
    for (const Caso &c : casos) {
        const EtapaOrcamento &e = EtapaDoOrcamento(QString::fromUtf8(c.etapa));
        EXPECT_STREQ(e.Situacao, c.situacao) << c.etapa;
        EXPECT_STREQ(e.DataDoAcompanhamento, c.data) << c.etapa;
        EXPECT_EQ(e.CriaCRM, c.crm) << c.etapa;
        if (c.nome) {
            EXPECT_STREQ(e.NomeRegistrado, c.nome) << c.etapa;
            // the form registry gives the same stage under that name
            const QString fixos = ParametrosFixosDoForm(QString::fromUtf8(c.nome));
            // The expectation depends on the first character of etapa: an empty stage has no fixed
            // parameter, while "Confirmação" must give "Etapa=Confirmação".
            EXPECT_EQ(fixos, *c.etapa ? QStringLiteral("Etapa=") + QString::fromUtf8(c.etapa) : QString()) << c.nome;
        }
    }
    // Only the exact word with its accents selects maintenance; lower case without them, or the
    // digit 2, falls back to the edit mode, which is the mode with fewer rights.
    EXPECT_EQ(ModoDoTexto(QStringLiteral("Manutenção")), ModoManutencao);
    for (const char *outro : {"", "Edição", "manutencao", "2"})
        EXPECT_EQ(ModoDoTexto(QString::fromUtf8(outro)), ModoEdicao) << outro;
    // The names are the menu items whose right opens the mode; they differ in one letter, imc for
    // maintenance and imm for editing, and CriadoPorNomeComOsParametrosEODireitoDoModo grants them
    // one at a time.
    EXPECT_STREQ(ItemDoModo(ModoManutencao), "imcOrcamentoEdicao");
    EXPECT_STREQ(ItemDoModo(ModoEdicao), "immOrcamentoEdicao");
}

// The column filter ignores case (ID_ITEM and id_item are both left out) and drops names that
// begin with CPLK, as CPLKLargura and cplkx, while the shorter CPL is copied.
TEST(EtapasOrcamento, ColunasQueAOrdemDeServicoNaoCopia)
{
    for (const char *c : {"ID_ITEM", "id_item", "NUMORC", "CodRef", "IDENTPROD", "Valor_Total", "DescricaoCor", "Especificacao",
                          "CamposSemCalculoPreco", "Metragem", "CPLKLargura", "cplkx"})
        EXPECT_FALSE(ColunaCopiadaDaOS(QString::fromUtf8(c))) << c;
    for (const char *c : {"NUMREF", "QTDE", "VALORVENDA", "COR", "CPL", "Observações"})
        EXPECT_TRUE(ColunaCopiadaDaOS(QString::fromUtf8(c))) << c;
}

// The arguments are quantity, unit price, unit IPI and a fourth unit amount, and the quantity
// multiplies each of them.
TEST(EtapasOrcamento, ValorDoItemArredondaCadaParcela)
{
    // 3 x 33.333 is 99.999, rounded to 100.00. Many tests below save this same item because its
    // total shows at once whether the rounding took place.
    EXPECT_DOUBLE_EQ(TEdicaoOrcamento::ValorDoItem(3, 33.333, 0, 0), 100.00);
    // 3 x 10 = 30.00 plus 3 x 1 = 3.00.
    EXPECT_DOUBLE_EQ(TEdicaoOrcamento::ValorDoItem(3, 10, 1, 0), 33.00);
    // 2 x 10 = 20.00, 2 x 1 = 2.00 and 2 x 0.005 = 0.01. The last amount is multiplied before it
    // is rounded, or the cent would come out differently.
    EXPECT_DOUBLE_EQ(TEdicaoOrcamento::ValorDoItem(2, 10, 1, 0.005), 22.01);
}

// Two static rules of the overdue window, checked without a database: how many business days late
// a date is, and whether that goes beyond what the company tolerates.
TEST(ClientesEmAtraso, ToleranciaDaEmpresaEDiasUteis)
{
    // Friday 2026-12-04 to Monday 2026-12-07: one business day
    EXPECT_EQ(TConsultaClientesEmAtraso::DiasUteisDeAtraso(QDate(2026, 12, 4), QDate(2026, 12, 7)), 1);
    // Due today is zero days late, so a document falls behind from the next business day on.
    EXPECT_EQ(TConsultaClientesEmAtraso::DiasUteisDeAtraso(QDate(2026, 12, 7), QDate(2026, 12, 7)), 0);
    // The four numbers are the longest delay in business days, the count of overdue documents, the
    // days tolerated and the documents permitted, in the order AlemDaTolerancia takes them.
    struct Caso {
        int maior, documentos, dias, permitidos;
        bool mostrar;
    };
    // The window shows when either limit is exceeded, and reaching a limit is not exceeding it.
    // With 3 days and 1 document tolerated, (3, 1) stays quiet and (4, 1) shows; with 0 days and 2
    // documents, (0, 2) stays quiet, (0, 3) shows and (1, 2) shows for its day.
    for (const Caso &c : {Caso{0, 0, 0, 0, false}, Caso{1, 1, 0, 0, true}, Caso{3, 1, 3, 1, false}, Caso{4, 1, 3, 1, true}, Caso{3, 1, 3, 0, true},
                          Caso{0, 2, 0, 2, false}, Caso{0, 3, 0, 2, true}, Caso{1, 2, 0, 2, true}, Caso{5, 1, 0, 1, true}})
        EXPECT_EQ(TConsultaClientesEmAtraso::AlemDaTolerancia(c.maior, c.documentos, c.dias, c.permitidos), c.mostrar)
            << c.maior << ' ' << c.documentos << ' ' << c.dias << ' ' << c.permitidos;
}

// Both limits are strict: an age of 15 days with a validity of 15 gives no notice.
TEST(EtapasOrcamento, AvisoDoOrcamentoAntigo)
{
    // validity 15 days, readjustment 30
    EXPECT_TRUE(TEdicaoOrcamento::AvisoDeOrcamentoAntigo(10, 15, 30).isEmpty());
    // The day of the limit itself still counts as valid; 16 would be the first age with a notice.
    EXPECT_TRUE(TEdicaoOrcamento::AvisoDeOrcamentoAntigo(15, 15, 30).isEmpty());
    // At 20 days only the validity has passed, so the notice offers to check the prices.
    EXPECT_EQ(TEdicaoOrcamento::AvisoDeOrcamentoAntigo(20, 15, 30),
              QString::fromUtf8("O orçamento foi aberto a mais de 15 dias. Clique para verificar preços."));
    // At 40 days both limits have passed and the longer one wins: one notice, about readjusting,
    // not two.
    EXPECT_EQ(TEdicaoOrcamento::AvisoDeOrcamentoAntigo(40, 15, 30),
              QString::fromUtf8("O orçamento foi aberto a mais de 30 dias. Clique para reajustar preços."));
}

// Fixture of the database tests. Customer 7 lives in two databases, the register CADASTRO in Geral
// and the commercial row CLIENTE in Empresa, so a test that changes an address or a limit must
// pick the right connection. Its helpers build a quote that passes the save's checks, and a test
// then spoils or adds the one thing it is about.
class OrcamentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The inserts below go through ModuloDados and its two connections, so the base class has
        // to prepare them first.
        ModuloConectado::SetUp();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        // a credit the tests' quotes stay within
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (7, 100000)"), false,
                                             &ModuloDados->Empresa));
    }
    // Builds a fresh window per call. Parameters, operator rights and installation options that
    // the editor reads while it is built must therefore be set before this call, an order the
    // tests below keep.
    std::unique_ptr<TEdicaoOrcamento> Editor(const QString &etapa, int modo = ModoEdicao)
    {
        return std::make_unique<TEdicaoOrcamento>(nullptr, etapa, modo);
    }
    // The fatal assertion ends this helper, not the test that called it: a refused statement is
    // recorded with its SQL and the test goes on. The connection is Empresa; statements for Geral
    // are written out in full.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // First field of the first row, read on a dataset of its own so the editor's open datasets
    // keep their position. No row and a NULL both answer isNull(); tests that need to tell them
    // apart count the rows too.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Adds one posted item. The product goes first because choosing it may bring its own price,
    // which the value typed afterwards has to replace; set the other way round, the typed price
    // could be lost. On return the new row is current and no longer in edit.
    static void Item(TEdicaoOrcamento &e, int produto, double qtde, double valor, double ipi = 0)
    {
        e.qryItens.append();
        e.qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
        e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
        e.qryItens.fieldByName(QStringLiteral("VALORVENDA")).setValue(valor);
        e.qryItens.fieldByName(QStringLiteral("IPI")).setValue(ipi);
        e.qryItens.post();
    }
    // A new quote of customer 7 with the items, saved; its number.
    static void Cabecalho(TEdicaoOrcamento &e)
    {
        // These fields are the least a quote needs to be saved: the checks refuse an empty place
        // or operation with a message of their own. The header must already be in insert, so
        // btnIncluirClick comes before this helper.
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        e.TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("V1"));
        // Without a seller the confirmation answers "Nenhum vendedor foi definido no orçamento".
        // The function is not given here, and the saved row carries "Vendedor".
        e.qryVendedores.append();
        e.qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(7);
        e.qryVendedores.post();
        // CONFMED is set so that the approval stage does not stop at "As medidas não foram
        // confirmadas". Posting leaves one ORCAM row, which later steps edit instead of appending
        // another.
        e.qryORCAM.append();
        e.qryORCAM.fieldByName(QStringLiteral("CONFMED")).setValue(QStringLiteral("S"));
        e.qryORCAM.post();
    }
    // Saves a whole quote of product 10, where each pair is quantity and price. A vinculado of 0
    // leaves the quote out of a group; another number ties it to that quote. The editor stays on
    // the saved row, so a caller may go on changing it or start the next quote with the same
    // window.
    int Gravar(TEdicaoOrcamento &e, const std::vector<std::pair<double, double>> &itens, int vinculado = 0)
    {
        e.btnIncluirClick();
        Cabecalho(e);
        if (vinculado)
            e.TabelaEdicao.fieldByName(QStringLiteral("OrcamentoVinculado")).setValue(vinculado);
        // Every pair becomes a row of its own even with equal products, so the number of items
        // equals the size of the list.
        for (const auto &[q, v] : itens)
            Item(e, 10, q, v);
        QString mensagem;
        // A refusal comes back as text, not as an exception; the expectation below reports it
        // while the number is still returned, and callers that depend on it test for n > 0.
        e.GravarRegistro(true, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        return e.TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    }
    // Collects the messages shown and hands out the queued answers. It belongs to the fixture, so
    // messages pile up through a test; clear shown before the step whose messages are counted.
    ui::RecordingPresenter presenter;
};

// Follows the header's totals through insert, edit, cancel, delete and a pause of the handlers.
// The totals move by the difference an item makes, so each figure depends on the steps before it.
TEST_F(OrcamentoNoBanco, ItensMantemOsTotaisPorDiferenca)
{
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    // 3 x 33.333 = 99.999 enters the header as 100.00.
    Item(*e, 10, 3, 33.333);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 100.00);
    // 2 x 10.00 plus 2 x 1.00 of IPI is 22.00, on top of 100.00.
    Item(*e, 11, 2, 10, 1);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 122.00);
    // 2 -> 3 units at 10.00 + 1.00 IPI add 11.00
    e->qryItens.edit();
    // Not posted yet: the item goes from 22.00 to 33.00 and the header follows while the row is
    // still in edit. The quantity total is 3 + 3 = 6.
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(3);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 133.00);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("QuantidadeTotal")).asFloat(), 6);
    // Cancelling has to take back the 11.00 already added, or the header would drift from its
    // items with each edit given up.
    e->qryItens.cancel();
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 122.00);
    // 122.00 of items + 100.00 freight - 2.00 discount = 220.00 to receive.
    e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(100.0);
    e->TabelaEdicao.fieldByName(QStringLiteral("DESCONTO")).setValue(2.0);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 220.00);
    // a deleted item leaves the totals at once
    e->qryItens.first();
    // The first row is the one worth 100.00; what stays is 22.00 and quantity 2, and the amount to
    // receive becomes 22 + 100 - 2 = 120.00.
    e->qryItens.remove();
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 22.00);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("QuantidadeTotal")).asFloat(), 2);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 120.00);
    // with the handlers off nothing follows
    e->DesabilitarAgregados();
    // The freight does change to 0, yet the amount to receive keeps 120.00 because nothing
    // recalculates it during the pause.
    e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(0.0);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 120.00);
    // Re-enabling alone recalculates nothing here; the next change does, and from the whole set of
    // figures: 22 items + 0 freight + 1 insurance - 2 discount = 21.00. The freight changed during
    // the pause is thus counted as well.
    e->ReabilitarAgregados(true);
    e->TabelaEdicao.fieldByName(QStringLiteral("SEGURO")).setValue(1.0);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 21.00);
}

// The database side of the stage table: a save stores the stage's situation in the header and, for
// the stages that have one, fills the date column of the follow-up row.
TEST_F(OrcamentoNoBanco, CadaEtapaGravaSuaSituacaoESuaData)
{
    struct Caso {
        const char *etapa;
        const char *situacao;
        const char *data;
    };
    // A null data marks the two serving stages, which date nothing. "AprovaçãoReposição" fills the
    // same column as "Aprovação".
    for (const Caso &c : {Caso{"", "E", nullptr}, Caso{"Atendimento", "E", nullptr}, Caso{"Confirmação", "C", "DATACONF"},
                          Caso{"Aprovação", "A", "DATAPROV"}, Caso{"AprovaçãoReposição", "A", "DATAPROV"}}) {
        auto e = Editor(QString::fromUtf8(c.etapa));
        // One item worth 100.00, the figure the stored TOTITENS must show for every stage.
        const int n = Gravar(*e, {{3, 33.333}});
        ASSERT_GT(n, 0) << c.etapa;
        EXPECT_EQ(Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(), QString::fromUtf8(c.situacao))
            << c.etapa;
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from Orçamento where NUMORC=%1").arg(n)).toDouble(), 100.00);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamentoit where NUMORC=%1").arg(n)).toInt(), 1);
        // With a column named, that column must be filled. Without one, a follow-up row must exist
        // with both dates empty; counting it rules out that the dates look empty because the row
        // is missing.
        if (c.data)
            EXPECT_FALSE(Valor(QStringLiteral("select %1 from ORCAM where NUMORC=%2").arg(QString::fromLatin1(c.data)).arg(n)).isNull())
                << c.etapa;
        else
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from ORCAM where NUMORC=%1 and DATACONF is null and DATAPROV is null").arg(n))
                          .toInt(),
                      1)
                << c.etapa;
    }
}

// With option 31, entering "Financeiro" at the serving stage opens the choice of the customer's
// credits. The chosen sum goes to the header at once and to OrçamentoCred with the save.
TEST_F(OrcamentoNoBanco, AtendimentoOfereceOsCreditosDoClienteNaPaginaFinanceira)
{
    // A setting of the process and not of this window: it has to be on before the editor is used
    // and off again before the test ends, or the following tests would run with it.
    DefinirPersonalizacaoCliente(31, true);
    const QDate hoje = ModuloDados->ObterDataServidor();
    // The credit on offer is a receivable of type 'Credito' of customer 7, worth 200 and due
    // today.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, VALOR, VALORLCTO, SITPGTO, DATAVENC) values (901, 'Credito', 7, 200, 200, 'Q', '%1')")
                 .arg(hoje.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // 5 x 100 = 500.00, more than the credit of 200, so the credit can be taken whole.
    Item(*e, 10, 5, 100);
    int mostradas = 0;
    bool confirmar = true;
    // Answers the credits dialog and turns down other windows. The variable confirmar is captured
    // by reference, so the same runner accepts the first time and cancels the second.
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *j = dynamic_cast<caixas::TSelecionarCreditos *>(w);
        if (!j)
            return int(QDialog::Rejected);
        ++mostradas;
        // The marks of the list are read into the dialog before it closes; the editor takes the
        // chosen credits from there.
        j->LerMarcas();
        return int(confirmar ? QDialog::Accepted : QDialog::Rejected);
    });
    // The change of page is what opens the dialog. Setting the page already shown would not, which
    // is why the second round first goes back to tbsPrincipal.
    e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
    EXPECT_EQ(mostradas, 1);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("ValorCredito")).asFloat(), 200.0);
    // shown again and cancelled: the choice stands
    confirmar = false;
    // Leaves and enters again, this time with Cancel. The credit of 200 chosen before must
    // survive, as the saved rows below prove.
    e->pgcOrcamento->setCurrentWidget(e->tbsPrincipal);
    e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
    EXPECT_EQ(mostradas, 2);
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    // Switched off before the fatal assertion that follows, so a refused save cannot leave the
    // option on for other tests.
    DefinirPersonalizacaoCliente(31, false);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // One link row to receivable 901 with the amount used; the header holds the sum of the credits
    // as well.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"OrçamentoCred\" where NUMORC=%1 and NUMINT=901 and Valor=200").arg(n)).toInt(), 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ValorCredito from Orçamento where NUMORC=%1").arg(n)).toDouble(), 200.0);
}

// The items are typed in the order 1, 2, 3 with Ordem 3, 1, 2. The save numbers them by Ordem and
// not by the order of typing, so product 2 becomes item 1.
TEST_F(OrcamentoNoBanco, AtendimentoRenumeraOsItensPelaOrdem)
{
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    for (const auto &[produto, ordem] : {std::pair{1, 3}, std::pair{2, 1}, std::pair{3, 2}}) {
        Item(*e, produto, 1, 1);
        // The helper has already posted the row, so it goes back into edit just for Ordem.
        e->qryItens.edit();
        e->qryItens.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        e->qryItens.post();
    }
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // The same pairs serve as expectation: the stored Item equals the Ordem typed for that
    // product.
    for (const auto &[produto, ordem] : {std::pair{1, 3}, std::pair{2, 1}, std::pair{3, 2}})
        EXPECT_EQ(Valor(QStringLiteral("select Item from Orçamentoit where NUMORC=%1 and NUMREF=%2").arg(n).arg(produto)).toInt(), ordem);
}

// Quotes tied to one another form a group in which a single one can be approved. First the
// approval of one refuses the others, then a late approval is turned away.
TEST_F(OrcamentoNoBanco, AprovarUmDoGrupoRecusaOsOutros)
{
    int um = 0, dois = 0, tres = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        // The first quote stands alone; the second and third name it as their OrcamentoVinculado,
        // so the three form one group led by um.
        um = Gravar(*e, {{1, 10}});
        dois = Gravar(*e, {{1, 20}}, um);
        tres = Gravar(*e, {{1, 30}}, um);
    }
    {
        auto e = Editor(QStringLiteral("Aprovação"));
        // Opens a saved quote the way the operator does: the key's text first, then the search.
        // BuscarRegistroDaChave reads whatever text is there, so the order matters.
        e->DefinirTextoDaChave(QString::number(dois));
        e->BuscarRegistroDaChave();
        // Some field has to change for there to be something to save; the remark also shows later
        // whether the row was written.
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("aprovado"));
        QString mensagem;
        e->GravarRegistro(true, mensagem, nullptr, true);
        ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    }
    // Reads the database afresh on each call, so the same lambda serves before and after the
    // second attempt.
    const auto situacao = [](int n) { return Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(); };
    // um is refused too, although it is the quote the others point to: leading the group gives it
    // no privilege.
    EXPECT_EQ(situacao(um), QStringLiteral("R"));
    EXPECT_EQ(situacao(dois), QStringLiteral("A"));
    EXPECT_EQ(situacao(tres), QStringLiteral("R"));
    // the refused ones' follow-up rows say why and when they ended; the approved one's does not
    for (const int n : {um, tres}) {
        // The refusal writes reason and end date into the follow-up rows of the other two, while
        // the approved quote keeps an empty MOTIVO.
        EXPECT_EQ(Valor(QStringLiteral("select MOTIVO from ORCAM where NUMORC=%1").arg(n)).toString(),
                  QStringLiteral("Orçamento vinculado aprovado."));
        EXPECT_FALSE(Valor(QStringLiteral("select DATAFIM from ORCAM where NUMORC=%1").arg(n)).isNull());
    }
    EXPECT_TRUE(Valor(QStringLiteral("select MOTIVO from ORCAM where NUMORC=%1").arg(dois)).isNull());

    // Another of the group approved meanwhile: the approval is refused and nothing is written.
    Executar(QStringLiteral("update Orçamento set SITORC='E' where NUMORC=%1").arg(tres));
    // tres was set back to E by hand while dois remains A, which is the picture a window gets when
    // another of the group was approved in between.
    auto e = Editor(QStringLiteral("Aprovação"));
    e->DefinirTextoDaChave(QString::number(tres));
    e->BuscarRegistroDaChave();
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("tarde"));
    QString mensagem;
    e->GravarRegistro(false, mensagem, nullptr, true);
    // The message names the quote already approved, dois, and not the one being saved.
    EXPECT_EQ(mensagem, QStringLiteral("O orçamento %1 do mesmo grupo já foi aprovado.").arg(dois));
    // Three places prove that nothing was stored: the situation, the remark typed and the approval
    // date. A refusal after part of the writing would show in one of them.
    EXPECT_EQ(situacao(tres), QStringLiteral("E"));
    EXPECT_TRUE(Valor(QStringLiteral("select OBSERVACAO from Orçamento where NUMORC=%1").arg(tres)).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DATAPROV from ORCAM where NUMORC=%1").arg(tres)).isNull());
    // the screen keeps what was typed
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).asString(), QStringLiteral("tarde"));
}

// A closed quote, approved or refused, is read-only in the edit mode and open in maintenance; both
// windows look at the same row.
TEST_F(OrcamentoNoBanco, AprovadoOuReprovadoSoSeOlhaNoModoUm)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Aprovação"));
        // Saved at the approval stage, though the loop sets the situation directly for each turn.
        n = Gravar(*e, {{1, 10}});
    }
    for (const auto &[situacao, aviso] : {std::pair{"A", "Orçamento está aprovado"}, std::pair{"R", "Orçamento está reprovado"}}) {
        // The situation is changed before the editor opens the quote, because the pages are locked
        // while the row is loaded.
        Executar(QStringLiteral("update Orçamento set SITORC='%1' where NUMORC=%2").arg(QString::fromLatin1(situacao)).arg(n));
        presenter.shown.clear();
        auto e = Editor(QString());
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        // Locked pages, the notice and a hidden delete button go together, and the maintenance
        // page is not merely hidden but absent from the tab widget, where indexOf answers -1.
        EXPECT_FALSE(e->pgcOrcamento->isEnabled()) << situacao;
        EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8(aviso))) << presenter.texts().join(u'|').toStdString();
        EXPECT_TRUE(e->btnExcluir->isHidden());
        EXPECT_EQ(e->pgcOrcamento->indexOf(e->tbsManutencao), -1);
        presenter.shown.clear();
        // The same quote in maintenance: pages enabled, no notice, delete available and the
        // maintenance page present. Cleared messages are needed first, or the notice of the other
        // window would be counted here.
        auto m = Editor(QString(), ModoManutencao);
        m->DefinirTextoDaChave(QString::number(n));
        m->BuscarRegistroDaChave();
        EXPECT_TRUE(m->pgcOrcamento->isEnabled()) << situacao;
        EXPECT_TRUE(presenter.texts().isEmpty());
        EXPECT_FALSE(m->btnExcluir->isHidden());
        EXPECT_GE(m->pgcOrcamento->indexOf(m->tbsManutencao), 0);
    }
}

// Starts from a complete quote and spoils one thing at a time, so the message shows which check
// answered. The stage decides which checks apply.
TEST_F(OrcamentoNoBanco, VerificacoesNaOrdemComSuasMensagens)
{
    // An empty mensagem marks a quote that has to be saved.
    struct Caso {
        const char *etapa;
        std::function<void(TEdicaoOrcamento &)> mudar;
        const char *mensagem;
    };
    // Sets a header field; the row is still in insert when it is called.
    const auto campo = [](TEdicaoOrcamento &e, const char *nome, const QVariant &v) {
        e.TabelaEdicao.fieldByName(QString::fromUtf8(nome)).setValue(v);
    };
    // The header helper has posted the follow-up row, so it must return to edit and be posted
    // again.
    const auto orcam = [](TEdicaoOrcamento &e, const char *nome, const QVariant &v) {
        e.qryORCAM.edit();
        e.qryORCAM.fieldByName(QString::fromUtf8(nome)).setValue(v);
        e.qryORCAM.post();
    };
    // The quote has one item of 100.00. Without it the value is zero; with VALOR forced to 99.99
    // the instalments no longer add up to 100.00. Delivery without a checked address and a missing
    // seller stop the confirmation, unconfirmed measures the approval. The guarantee case removes
    // the seller as well and passes through Tipo G.
    const Caso casos[] = {
        {"Atendimento", [](TEdicaoOrcamento &e) { e.qryItens.first(); e.qryItens.remove(); }, "Valor do orçamento deve ser maior que zero"},
        {"Atendimento", [&](TEdicaoOrcamento &e) { campo(e, "VALOR", 99.99); }, "Soma dos valores não confere com o valor total do orçamento"},
        {"Atendimento", [&](TEdicaoOrcamento &e) { campo(e, "DATAEMI", QVariant()); }, "A data de emissão deve ser preenchida."},
        {"Atendimento", [&](TEdicaoOrcamento &e) { campo(e, "LOCAL", QString()); }, "O local deve ser preenchido."},
        {"Atendimento", [&](TEdicaoOrcamento &e) { campo(e, "OPERACAO", QString()); }, "A operação deve ser preenchida."},
        {"Confirmação", [&](TEdicaoOrcamento &e) { orcam(e, "ENTREGAR", QStringLiteral("S")); }, "O endereço de entrega não foi conferido"},
        {"Aprovação", [&](TEdicaoOrcamento &e) { orcam(e, "CONFMED", QStringLiteral("N")); }, "As medidas não foram confirmadas"},
        {"Confirmação", [](TEdicaoOrcamento &e) { e.qryVendedores.first(); e.qryVendedores.remove(); }, "Nenhum vendedor foi definido no orçamento"},
        // a guarantee needs no seller
        {"Confirmação", [&](TEdicaoOrcamento &e) { e.qryVendedores.first(); e.qryVendedores.remove(); campo(e, "Tipo", QStringLiteral("G")); }, ""},
        {"Atendimento", [](TEdicaoOrcamento &) {}, ""},
    };
    for (const Caso &c : casos) {
        auto e = Editor(QString::fromUtf8(c.etapa));
        e->btnIncluirClick();
        Cabecalho(*e);
        Item(*e, 10, 3, 33.333);
        // Runs after header and item are in place, so totals and instalments already agree and
        // what fails is the change itself.
        c.mudar(*e);
        QString mensagem;
        e->GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.etapa;
    }
    // Two cases expect no message, the guarantee and the untouched quote; the eight refused ones
    // must have left no header behind.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamento")).toInt(), 2);
}

// A question answered with No has to stop the save before anything is written, including the
// customer's address, which belongs to another database.
TEST_F(OrcamentoNoBanco, NaoNaPerguntaDoCreditoNaoGravaNadaNemNoCliente)
{
    // Lowers the credit from the fixture's 100000 to 50, below the 100.00 of the quote, so the
    // question comes up.
    Executar(QStringLiteral("update CLIENTE set LIMCREDIT=50 where CLIENTE=7"));
    // Builds the same quote for either answer. The ticked box asks for the typed address to go
    // into the customer's register too.
    const auto gravar = [this](ui::ModalResult resposta) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        Cabecalho(*e);
        Item(*e, 10, 3, 33.333);
        e->TabelaEdicao.fieldByName(QStringLiteral("ENDENT")).setValue(QStringLiteral("Rua Nova"));
        e->chkSalvarEndereco->setChecked(true);
        // Queued before the save, because the question is asked in the middle of GravarRegistro.
        presenter.answers = {resposta};
        QString mensagem;
        e->GravarRegistro(true, mensagem, nullptr, true);
        return mensagem;
    };
    // No also leaves an empty message: the operator gave up, which is not an error. An empty text
    // is therefore no proof of a save, and the counts below decide.
    EXPECT_TRUE(gravar(ui::ModalResult::No).isEmpty());
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.texts().back(),
              QString::fromUtf8("Valor do orçamento supera o limite de crédito do cliente Cliente Sete que é de R$ 50,00. Continuar?"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamento")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamentoit")).toInt(), 0);
    // A separate reader because CADASTRO is in Geral and Valor reads Empresa.
    const auto endereco = [] {
        db::Dataset d(QStringLiteral("cadastro"));
        d.setConnection(&ModuloDados->Geral);
        d.setSql(QStringLiteral("select ENDERECO from CADASTRO where NUMCAD=7"));
        d.open();
        return d.field(0).value();
    };
    // Still NULL: the address would have been written by a save that did not respect the answer.
    EXPECT_TRUE(endereco().isNull());
    // Yes saves the quote, and the address reaches the registration with it
    EXPECT_TRUE(gravar(ui::ModalResult::Yes).isEmpty());
    // With Yes one quote exists, and the street has reached both the register and the quote's own
    // ENDCOB.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamento")).toInt(), 1);
    EXPECT_EQ(endereco().toString(), QStringLiteral("Rua Nova"));
    EXPECT_EQ(Valor(QStringLiteral("select ENDCOB from Orçamento")).toString(), QStringLiteral("Rua Nova"));
}

// A main window reduced to its rights: an item is allowed when its name is in liberados. The list
// is public so a test can grant rights one after another to the same operator.
class Operador : public TJanelaPrincipal {
public:
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// Covers the three ways to create the window: with a parameter list, by a registered name, and
// with an operator whose rights decide the mode.
TEST_F(OrcamentoNoBanco, CriadoPorNomeComOsParametrosEODireitoDoModo)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{2, 5}});
    }
    // umOrcamento says that the window opens on a single given quote instead of a free search.
    struct Caso {
        QStringList parametros;
        int modo;
        bool umOrcamento;
    };
    // Orcamento=0 and Orcamento=abc both count as no quote, as if the parameter were absent. The
    // mode parameter may stand before the quote's number.
    const Caso casos[] = {
        {{}, ModoEdicao, false},
        {{QStringLiteral("Orcamento=0")}, ModoEdicao, false},
        {{QStringLiteral("Orcamento=abc")}, ModoEdicao, false},
        {{QStringLiteral("Orcamento=%1").arg(n)}, ModoEdicao, true},
        {{QStringLiteral("Modo=Manutenção"), QStringLiteral("Orcamento=%1").arg(n)}, ModoManutencao, true},
    };
    for (const Caso &c : casos) {
        QVariantList p;
        for (const QString &s : c.parametros)
            p << s;
        // The factory hands over a raw pointer, so the caller owns the window; the list's size
        // goes along as a separate count.
        std::unique_ptr<TEdicaoOrcamento> e(CriarEdicaoOrcamento(nullptr, nullptr, p, int(p.size())));
        EXPECT_EQ(e->Modo(), c.modo);
        // On a single quote there is nothing to search for or to add: both buttons are hidden and
        // "&Aplicar" turns into "OK".
        EXPECT_EQ(e->btnLocalizar->isHidden(), c.umOrcamento);
        EXPECT_EQ(e->btnIncluir->isHidden(), c.umOrcamento);
        EXPECT_EQ(e->btnAplicar->text(), c.umOrcamento ? QStringLiteral("OK") : QStringLiteral("&Aplicar"));
        if (c.umOrcamento)
            EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger(), n);
    }
    // by the registry's name the stage comes with it
    RegistrarEdicaoOrcamento();
    // The registered name carries its stage as a fixed parameter, so an empty list is enough to
    // get "Confirmação". The name must be registered first, which the line above does.
    std::unique_ptr<QWidget> w(CriarFormPorNome(QStringLiteral("EdicaoOrcamentoConfirmacao"), nullptr, {}, 0));
    auto *porNome = qobject_cast<TEdicaoOrcamento *>(w.get());
    ASSERT_NE(porNome, nullptr);
    EXPECT_EQ(porNome->Etapa(), QStringLiteral("Confirmação"));

    // Lives on the stack of this test, and DefinirJanelaPrincipal keeps a pointer to it; the
    // pointer has to be cleared on each way out.
    Operador operador;
    DefinirJanelaPrincipal(&operador);
    // The creations below may throw outside an EXPECT_THROW. The handler clears the pointer and
    // passes the exception on, so a failure here does not disturb the tests that follow.
    try {
        // No right granted yet: the factory refuses with an exception, and no window is returned.
        EXPECT_THROW(CriarEdicaoOrcamento(nullptr, nullptr, {}, 0), EErro);
        // The editing item opens the edit mode and nothing more.
        operador.liberados << QStringLiteral("immOrcamentoEdicao");
        std::unique_ptr<TEdicaoOrcamento> e(CriarEdicaoOrcamento(nullptr, nullptr, {}, 0));
        EXPECT_EQ(e->Modo(), ModoEdicao);
        // mode 2 edits the situation and deletes: the maintenance item's right
        const QVariantList manutencao{QStringLiteral("Modo=Manutenção")};
        // Still refused while only the editing right is there; maintenance asks for an item of its
        // own, imcOrcamentoEdicao.
        EXPECT_THROW(CriarEdicaoOrcamento(nullptr, nullptr, manutencao, 1), EErro);
        operador.liberados << QStringLiteral("imcOrcamentoEdicao");
        std::unique_ptr<TEdicaoOrcamento> m(CriarEdicaoOrcamento(nullptr, nullptr, manutencao, 1));
        EXPECT_EQ(m->Modo(), ModoManutencao);
    } catch (...) {
        DefinirJanelaPrincipal(nullptr);
        throw;
    }
    DefinirJanelaPrincipal(nullptr);
}

// The warning about totals that disagree appears when a quote is opened, and depends on the stage.
TEST_F(OrcamentoNoBanco, TotaisInconsistentesAvisamAoAbrir)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{3, 33.333}});
    }
    // Counts the messages with the word "inconsistentes" shown while opening. The window is thrown
    // away afterwards, so each stage reads the row again.
    const auto abrir = [&](const char *etapa) {
        presenter.shown.clear();
        auto e = Editor(QString::fromUtf8(etapa));
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        return presenter.texts().filter(QStringLiteral("inconsistentes")).size();
    };
    // As saved, 100.00 of items and 100.00 to receive agree.
    EXPECT_EQ(abrir("Atendimento"), 0);
    // One cent is enough: 100.01 against the 100.00 that the figures give.
    Executar(QStringLiteral("update Orçamento set VALORLCTO=VALORLCTO+0.01 where NUMORC=%1").arg(n));
    EXPECT_EQ(abrir("Atendimento"), 1);
    EXPECT_EQ(abrir("Confirmação"), 1);
    // At the approval the same difference passes without a word, unlike at the two stages before
    // it.
    EXPECT_EQ(abrir("Aprovação"), 0);
}

// Calls the price procedures and the credit function directly, without the editor. It fixes the
// fallbacks that the items rely on in CorDoItemBuscaPrecoECustoERecusaCorInativa.
TEST_F(OrcamentoNoBanco, PrecosPorCaracteristicaCustoECredito)
{
    // Three sources with three different values: unit cost 4.5 in REF, plain sale price 12.5 in
    // PRECOVENDA and 15 for colour AZ in "Preço". The result tells which one was used.
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT) values (10, 4.5)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12.5)"));
    Executar(QStringLiteral("insert into Preço (Produto, COR, Preco) values (10, 'AZ', 15)"));
    // Runs one procedure for product 10, quantity 1 and the given colour, and returns its output
    // parameter.
    const auto chamar = [](const QString &procedimento, const QString &cor) {
        db::Dataset p(QStringLiteral("stpPreco"));
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(procedimento);
        for (const auto &[n, v] : {std::pair{"Numref", QVariant(10)}, std::pair{"Data", QVariant(QDateTime(QDate(2026, 1, 5), QTime()))},
                                   std::pair{"Qtde", QVariant(1)}, std::pair{"COR", QVariant(cor)}}) {
            p.params().add(db::Param(QString::fromLatin1(n), db::FieldType::Unknown));
            p.paramByName(QString::fromLatin1(n)).setValue(v);
        }
        // Added after the inputs and marked as Output; its value is there to read only after
        // execProc.
        p.params().add(db::Param(QStringLiteral("Preco"), db::FieldType::Float, db::ParamDirection::Output));
        p.execProc();
        return p.paramByName(QStringLiteral("Preco")).value();
    };
    EXPECT_DOUBLE_EQ(chamar(QStringLiteral("BuscarPrecoVendaComCaracteristica"), QStringLiteral("AZ")).toDouble(), 15);
    // For AZ the retail and wholesale procedures agree, since both find the row of that colour.
    EXPECT_DOUBLE_EQ(chamar(QStringLiteral("BuscarPrecoVendaComCaracteristicaAtacado"), QStringLiteral("AZ")).toDouble(), 15);
    // no row of that colour: the plain price, and for purchases the unit cost
    EXPECT_DOUBLE_EQ(chamar(QStringLiteral("BuscarPrecoVendaComCaracteristica"), QStringLiteral("VD")).toDouble(), 12.5);
    // Without a row for VD the purchase procedure falls back to the cost of 4.5, where the sale
    // procedure gave 12.5. With a row, as for AZ, purchase and sale give the same 15.
    EXPECT_DOUBLE_EQ(chamar(QStringLiteral("BuscarPrecoCompraComCaracteristica"), QStringLiteral("VD")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(chamar(QStringLiteral("BuscarPrecoCompraComCaracteristica"), QStringLiteral("AZ")).toDouble(), 15);
    // the credit left: the limit less the open receivables; none without a limit
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select dbo.CalcularSaldoLimiteCredito(7)")).toDouble(), 100000);
    // Customer 8 has no row in CLIENTE: the balance is NULL, which means "no limit known" and must
    // not be read as zero credit.
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.CalcularSaldoLimiteCredito(8)")).isNull());
}

// The first instalment lives in the header (VALOR, DATAVENC) and the further ones in qryParcelas.
// The test follows both parts as the value and the dates change.
TEST_F(OrcamentoNoBanco, ParcelasReajustadasAoValorEDeslocadasComAsDatas)
{
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // 3 x 100 = 300.00, which arrives in the header as a single instalment due on the issue date.
    Item(*e, 10, 3, 100);
    // one instalment from the calculator, the whole value
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat(), 300);
    const QDate emissao = e->TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), emissao);
    // the first instalment alone keeps what two decimals leave
    e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(0.01);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat(), 300.01);
    e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(0.0);
    // 100.00 and two rows of 100.00 to 400.00: the last takes the cent
    e->DesabilitarAgregados();
    // Typed with the handlers off, or the first change would already be spread over the
    // instalments.
    e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
    for (int i = 1; i <= 2; ++i) {
        // Two rows of 100.00, due 30 and 60 days after the issue, bring the count to three with
        // the header's.
        e->qryParcelas.append();
        e->qryParcelas.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(emissao.addDays(30 * i), QTime()));
        e->qryParcelas.post();
    }
    e->ReabilitarAgregados(true);
    // The amount to receive becomes 400.00. Shared in the proportion of three equal parts it gives
    // 133.33 + 133.33 + 133.34; the last row takes the remaining cent so the sum is exact.
    e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(100.0);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat(), 133.33);
    QList<double> valores;
    for (e->qryParcelas.first(); !e->qryParcelas.eof(); e->qryParcelas.next())
        valores << e->qryParcelas.fieldByName(QStringLiteral("VALOR")).asFloat();
    EXPECT_EQ(valores, (QList<double>{133.33, 133.34}));
    // every due date moves with the dates
    e->DeslocarVencimentos(10);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), emissao.addDays(10));
    e->qryParcelas.last();
    EXPECT_EQ(e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), emissao.addDays(70));
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // The table holds the further instalments only: 133.33 + 133.34 = 266.67. The first one is
    // stored with the header.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from Orçamentovc where NUMORC=%1").arg(n)).toDouble(), 266.67);
}

// A quote of at least the minimum value opens a CRM record with a first action, in the same
// transaction as the quote itself.
TEST_F(OrcamentoNoBanco, CRMDoOrcamentoAPartirDoValorMinimo)
{
    // The result's term of 7 days is what later separates the action's date from the next one.
    Executar(QStringLiteral("insert into ResultadoCRM (Descrição, Prazo) values ('Retornar', 7)"));
    const int resultado = Valor(QStringLiteral("select max(ID) from ResultadoCRM")).toInt();
    // The minimum is 1000. The defaults 2, 3, 4 and the result's ID are distinct, so a swapped
    // column in CRMIt would show.
    Executar(QStringLiteral("insert into PARAMPI (UsarCRM, ValorMininoCRM, AcaoPadrao, ObjetivoPadrao, StatusPadrao, ResultadoPadrao) "
                            "values ('S', 1000, 2, 3, 4, %1)").arg(resultado));
    // The stage defaults to the serving one; a single item of quantity 1 makes the quote worth
    // exactly the value passed.
    const auto gravar = [this](double valor, const char *etapa = "Atendimento") {
        auto e = Editor(QString::fromUtf8(etapa));
        return Gravar(*e, {{1, valor}});
    };
    // One cent below the minimum: saved, but with no CRM number in its follow-up row.
    const int abaixo = gravar(999.99);
    EXPECT_TRUE(Valor(QStringLiteral("select CRM from ORCAM where NUMORC=%1").arg(abaixo)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CRM")).toInt(), 0);
    // The minimum itself is enough, so the comparison is "at least" and not "more than".
    const int n = gravar(1000.00);
    const int crm = Valor(QStringLiteral("select CRM from ORCAM where NUMORC=%1").arg(n)).toInt();
    ASSERT_GT(crm, 0);
    // Three columns joined into one text to check them in a single read; a NULL in one of them
    // would make the whole text NULL and fail as well.
    EXPECT_EQ(Valor(QStringLiteral("select Descrição + '|' + Cliente + '|' + LOCAL from CRM where ID=%1").arg(crm)).toString(),
              QStringLiteral("CRM do orçamento %1|Cliente Sete|001").arg(n));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CRMIt where CRM=%1 and Sequencia=1 and Ação=2 and Objetivo=3 and Status=4 "
                                   "and Resultado=%2").arg(crm).arg(resultado))
                  .toInt(),
              1);
    // the next action the result's days later
    const QDateTime data = Valor(QStringLiteral("select Data from CRMIt where CRM=%1").arg(crm)).toDateTime();
    const QDateTime proxima = Valor(QStringLiteral("select DataProximaAcao from CRMIt where CRM=%1").arg(crm)).toDateTime();
    // The next action is 7 days after this one, from the Prazo inserted at the top.
    EXPECT_EQ(data.daysTo(proxima), 7);
    // a confirmation never opens one
    gravar(5000, "Confirmação");
    // 5000 is far above the minimum, yet the stage's CriaCRM is false for a confirmation; the
    // single record is still the one of 1000.00.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CRM")).toInt(), 1);

    // A failure while writing the action undoes the whole save: no quote, no detail, no CRM.
    Executar(QStringLiteral("drop table CRMIt"));
    // With CRMIt dropped, the last write of the save fails after header, items, sellers and CRM
    // were already sent, which makes the rollback visible.
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    Item(*e, 10, 1, 2000);
    e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("digitado"));
    QString mensagem;
    e->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_FALSE(mensagem.isEmpty());
    // Three is the number of quotes saved above: 999.99, 1000.00 and 5000. The detail tables must
    // show the same 3, one row per quote, and CRM its single record.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamento")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamentoit")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrçamentoVnd")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ORCAM")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CRM")).toInt(), 1);
    // the screen keeps what was typed
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).asString(), QStringLiteral("digitado"));
    // The item also stays on the screen, so the operator can try again without typing it anew.
    EXPECT_EQ(e->qryItens.recordCount(), 1);
}

// Whether the two "save address" boxes are open depends on the stage, on the addresses already
// registered and, past the serving stage, on the operator's right.
TEST_F(OrcamentoNoBanco, CaixasDoEnderecoPelaEtapaEPeloDireito)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{1, 10}});
    }
    // Returns the delivery box first and the other address box second. It opens a new window each
    // time, because the boxes are set while the quote is loaded.
    const auto abrir = [&](const char *etapa) {
        auto e = Editor(QString::fromUtf8(etapa));
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        return std::pair{e->chkSalvarEnderecoEntrega->isEnabled(), e->chkSalvarEndereco->isEnabled()};
    };
    // in attendance, only a customer without an address may get one
    EXPECT_EQ(abrir("Atendimento"), std::pair(true, true));
    // A street in the register is enough to close both boxes at the serving stage, where only a
    // customer without an address may receive one.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set ENDERECO='Rua A' where NUMCAD=7"), false, &ModuloDados->Geral));
    EXPECT_EQ(abrir("Atendimento"), std::pair(false, false));
    // in confirmation the operator's right decides, and a complete delivery address stays
    EXPECT_EQ(abrir("Confirmação"), std::pair(true, true));
    // Even with the right withdrawn both boxes stay open: CLIENTE has no delivery address yet and
    // the register holds just the street.
    Executar(QStringLiteral("update OPERADOR set PodeAlterarCadastro='N'"));
    EXPECT_EQ(abrir("Confirmação"), std::pair(true, true));
    // Fills the delivery address in CLIENTE completely. Now the delivery box closes for this
    // operator, while the other one remains open.
    Executar(QStringLiteral("update CLIENTE set ENDENT='R', NUMENT='1', BAIRROENT='B', ONIBUSENT='O', CEPENT='1', ESTADOENT='MG', "
                            "CIDADEENT='C', FONEENT='9' where CLIENTE=7"));
    EXPECT_EQ(abrir("Aprovação"), std::pair(false, true));
}

// An operator whose "Preço de venda" is N gets read-only price fields; the quantity stays
// editable.
TEST_F(OrcamentoNoBanco, OperadorSemPrecoDeVendaNaoDigitaPrecos)
{
    for (const char *valor : {"S", "N"}) {
        // Changed before the editor is built, since the lock is already in place on a window where
        // nothing was opened yet.
        Executar(QStringLiteral("update OPERADOR set [Preço de venda]='%1'").arg(QString::fromLatin1(valor)));
        auto e = Editor(QStringLiteral("Atendimento"));
        const bool bloqueado = *valor == 'N';
        EXPECT_EQ(e->PrecosBloqueados, bloqueado);
        EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("VALORVENDA")).readOnly(), bloqueado);
        // The gross price is locked along with the net one; otherwise the net price could be
        // changed through it.
        EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("ValorBruto")).readOnly(), bloqueado);
        EXPECT_FALSE(e->qryItens.fieldByName(QStringLiteral("QTDE")).readOnly());
    }
}

// A quote opened from a service order copies the quote items the order points to, as rows of a new
// quote.
TEST_F(OrcamentoNoBanco, OrdemDeServicoTrazOsItensDoSeuOrcamento)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        // Three items of 20.00, 5.50 and 4.00; the quantities 2, 1 and 4 let the next statement
        // pick out two of them.
        n = Gravar(*e, {{2, 10}, {1, 5.5}, {4, 1}});
    }
    Executar(QStringLiteral("insert into OrdemServico (NumOS, Cliente) values (900, 7)"));
    // The condition QTDE<4 leaves the third item out of the order, so a copy of the whole source
    // quote would be noticed.
    Executar(QStringLiteral("insert into OrdemServicoit (NumOS, idOrcamentoIt) select 900, Id_item from Orçamentoit "
                            "where NUMORC=%1 and QTDE<4").arg(n));
    Executar(QStringLiteral("insert into OrdemServico (NumOS, Cliente) values (901, 7)"));
    const QVariantList p{QStringLiteral("Etapa=Atendimento"), QStringLiteral("NumOS=900")};
    // The stage is passed as a parameter too, ahead of the order's number.
    std::unique_ptr<TEdicaoOrcamento> e(CriarEdicaoOrcamento(nullptr, nullptr, p, 2));
    // 2 x 10 + 1 x 5.5 = 25.50, both for the items and for the amount to receive: the totals are
    // built although no item was typed.
    EXPECT_EQ(e->qryItens.recordCount(), 2);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 25.5);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 25.5);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMOS")).asInteger(), 900);
    // The copies must not carry the number of the quote they came from, or saving them would
    // address the source's rows. This is the reason NUMORC is among the columns ColunaCopiadaDaOS
    // refuses.
    for (e->qryItens.first(); !e->qryItens.eof(); e->qryItens.next())
        EXPECT_TRUE(e->qryItens.fieldByName(QStringLiteral("NUMORC")).isNull() ||
                    e->qryItens.fieldByName(QStringLiteral("NUMORC")).asInteger() != n);
    // an order without quote items leaves none and zero totals
    const QVariantList vazia{QStringLiteral("Etapa=Atendimento"), QStringLiteral("NumOS=901")};
    std::unique_ptr<TEdicaoOrcamento> v(CriarEdicaoOrcamento(nullptr, nullptr, vazia, 2));
    // An order with no items still opens the window, empty and with totals of zero.
    EXPECT_EQ(v->qryItens.recordCount(), 0);
    EXPECT_DOUBLE_EQ(v->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 0);
}

// Follows one item through IPI, ICMS and tax substitution, first for a customer who buys for
// consumption, then for a resale customer outside IPI.
TEST_F(OrcamentoNoBanco, PrecoDoItemCalculaSeusImpostos)
{
    // Both parameters are read for the calculation and have to be in place before the editor is
    // built.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", "ICMS, IPI e substituição tributária"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("SubstitutoTributario", "S"));
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set ESTADO='SP' where NUMCAD=7"), false, &ModuloDados->Geral));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')"));
    // The place leads to its branch and the branch to its state, SP, the same as the customer's:
    // the sale is within one state.
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')"));
    // The product brings 10 % of IPI and 18 % of ICMS; the 18 is used for the substitution, while
    // the item's own rate is the 12 typed below.
    Executar(QStringLiteral("insert into REF (NUMREF, IPI, ICMS, CODICMS) values (10, 10, 18, '10')"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // Sets the price and posts, which leaves the finished figures to be read. The row must be in
    // insert or edit when it is called.
    const auto precoDoItem = [&](double valor) {
        e->qryItens.fieldByName(QStringLiteral("VALORVENDA")).setValue(valor);
        e->qryItens.post();
    };
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e->qryItens.fieldByName(QStringLiteral("CODICMS")).setValue(QStringLiteral("10"));
    // Own rate 12 % and a margin (MVA) of 40 %; typed before the price so the calculation already
    // finds them.
    e->qryItens.fieldByName(QStringLiteral("ALIQICMS")).setValue(12);
    e->qryItens.fieldByName(QStringLiteral("MVA")).setValue(40);
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(1);
    // IPI is 10 % of 100 = 10. With it the ICMS base is 110 and the ICMS 12 % = 13.20. The
    // substitution base is 110 x 1.40 = 154, its tax 154 x 18 % = 27.72, and less the 13.20 it
    // leaves 14.52. Total 100 + 10 + 14.52 = 124.52.
    precoDoItem(100);
    const auto numero = [&](const char *campo) { return e->qryItens.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    // a customer without APLICACAO buys for consumption: the IPI is in the ICMS base
    EXPECT_DOUBLE_EQ(numero("IPI"), 10);
    EXPECT_DOUBLE_EQ(numero("BaseICMS"), 110);
    EXPECT_DOUBLE_EQ(numero("ICMS"), 13.2);
    EXPECT_DOUBLE_EQ(numero("BaseICMSST"), 154);
    EXPECT_NEAR(numero("ValorST"), 14.52, 1e-6);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 124.52);

    // a resale customer outside IPI
    Executar(QStringLiteral("update CLIENTE set ContribuinteIPI='N', APLICACAO='r' where CLIENTE=7"));
    // The customer's data is kept in a fiscal context and not read again per item, so a change in
    // the table has to be fetched before the next calculation.
    e->PrepararContextoFiscal();
    // Stored as a small r, delivered as a capital one, so the rules can compare against one
    // spelling.
    EXPECT_EQ(e->ContextoFiscal().AplicacaoDoCliente, QChar(u'R'));
    e->qryItens.edit();
    // Without IPI the base is the price: 200, ICMS 24. The substitution base is 200 x 1.40 = 280,
    // its tax 50.40, less 24 leaves 26.40, and the item is worth 226.40.
    precoDoItem(200);
    EXPECT_DOUBLE_EQ(numero("IPI"), 0);
    EXPECT_DOUBLE_EQ(numero("BaseICMS"), 200);
    EXPECT_DOUBLE_EQ(numero("ICMS"), 24);
    EXPECT_DOUBLE_EQ(numero("BaseICMSST"), 280);
    EXPECT_NEAR(numero("ValorST"), 26.4, 1e-6);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 226.40);
}

// Net price = gross price - discount, with the discount limited to a share of the gross price.
// Refusals are thrown by setValue and leave the old values in place.
TEST_F(OrcamentoNoBanco, DescontoDoItemDaOPrecoLiquidoDentroDoMaximo)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PercDescontoMáximoVenda", "10"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2);
    // 50 gross less 5 gives 45 net, and the quantity 2 makes 90. The discount is exactly the
    // permitted 10 %, so the limit itself is accepted.
    e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(50);
    e->qryItens.fieldByName(QStringLiteral("Desconto")).setValue(5);
    const auto numero = [&](const char *campo) { return e->qryItens.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 45);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 90);
    // beyond the maximum the discount is refused and the price stays
    EXPECT_THROW(e->qryItens.fieldByName(QStringLiteral("Desconto")).setValue(5.5), std::exception);
    // 5.5 of 50 is 11 %, over the limit. After the exception neither the discount nor the net
    // price may have moved.
    EXPECT_DOUBLE_EQ(numero("Desconto"), 5);
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 45);
    // a gross price below the discount is refused too
    EXPECT_THROW(e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(4), std::exception);
    // A gross price of 4 would make the net price negative with a discount of 5, so the 50 stays.
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 50);
    // The discount is kept as an amount, not as a percentage: 60 - 5 = 55, and 2 x 55 = 110.
    e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(60);
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 55);
    e->qryItens.post();
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 110);
}

// The read-only fields are a matter of the screen. The save compares the gross price with the
// product's own for an operator who may not type prices.
TEST_F(OrcamentoNoBanco, QuemNaoDigitaPrecosNaoGravaPrecoAlheio)
{
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12.5)"));
    Executar(QStringLiteral("update OPERADOR set [Preço de venda]='N'"));
    // 12.5 is the price in PRECOVENDA and passes; 11.0 is not and is refused.
    for (const double bruto : {12.5, 11.0}) {
        auto e = Editor(QStringLiteral("Atendimento"));
        ASSERT_TRUE(e->PrecosBloqueados);
        e->btnIncluirClick();
        Cabecalho(*e);
        e->qryItens.append();
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(1);
        // a road past the read-only edits, as a user program could take
        db::Field &f = e->qryItens.fieldByName(QStringLiteral("ValorBruto"));
        // Opened for a single assignment and closed again, so the rest of the test meets the
        // fields as the operator would.
        f.setReadOnly(false);
        f.setValue(bruto);
        f.setReadOnly(true);
        e->qryItens.post();
        QString mensagem;
        e->GravarRegistro(true, mensagem, nullptr, true);
        if (bruto == 12.5) {
            EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        } else {
            EXPECT_EQ(mensagem.toStdString(),
                      "O valor bruto do produto 10 não é o seu preço de venda: o operador não pode digitar preços.");
            // The message alone would not prove that the item stayed out of the table.
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamentoit where ValorBruto=11")).toInt(), 0);
        }
    }
}

// A seller's commission comes from the product's commission table by the seller's function,
// reduced by the discount band of the quote where the formula asks for it.
TEST_F(OrcamentoNoBanco, ComissaoDoVendedorPelaTabelaDoProdutoEPelaFaixa)
{
    // Table T1 pays 5 % to a "Vendedor" with formula 000 and 2 % to a "Montador" with formula 001,
    // which takes no band off.
    Executar(QStringLiteral("insert into TABCOMIS (CODIGO, FUNCAO, FORMULA, COMISSAO) values ('T1', 'Vendedor', '000', 5)"));
    Executar(QStringLiteral("insert into TABCOMIS (CODIGO, FUNCAO, FORMULA, COMISSAO) values ('T1', 'Montador', '001', 2)"));
    Executar(QStringLiteral("insert into REF (NUMREF, TABCOMIS) values (10, 'T1')"));
    // Product 11 has no commission table, so its 750.00 must not count for anybody.
    Executar(QStringLiteral("insert into REF (NUMREF) values (11)"));
    Executar(QStringLiteral("insert into VENDEDOR (NUMCAD, FAIXA) values (7, 'F1')"));
    // Two bands of range F1: up to a discount of 0.03 half a point comes off, up to 0.10 one and a
    // half. They are inserted highest first, so the right choice cannot come from the order of
    // insertion.
    Executar(QStringLiteral("insert into DESCTAB (CODIGO, DESCONTO, DESCOMIS) values ('F1', 0.10, 1.5)"));
    Executar(QStringLiteral("insert into DESCTAB (CODIGO, DESCONTO, DESCOMIS) values ('F1', 0.03, 0.5)"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // Seller 7 comes from the header helper; seller 8 joins as "Montador" to run the other formula
    // on the same items.
    e->qryVendedores.append();
    e->qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(8);
    e->qryVendedores.fieldByName(QStringLiteral("Função")).setValue(QStringLiteral("Montador"));
    e->qryVendedores.post();
    Item(*e, 10, 2, 150);
    Item(*e, 11, 1, 750);  // no commission table
    // 2 x 150 + 750 = 1050, less 50 = 1000. The round total makes the discount 0.05 of the value.
    e->TabelaEdicao.fieldByName(QStringLiteral("DESCONTO")).setValue(50.0);
    ASSERT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 1000);
    // "Recalcular comissão"
    e->lblRecalcular->click();
    // Keyed by seller, so the expectations do not depend on the order of the rows.
    std::map<int, double> comissoes;
    for (e->qryVendedores.first(); !e->qryVendedores.eof(); e->qryVendedores.next())
        comissoes[e->qryVendedores.fieldByName(QStringLiteral("Vendedor")).asInteger()] =
            e->qryVendedores.fieldByName(QStringLiteral("Comissão")).asFloat();
    // discount 0.05 of the value: the band of 0.10 takes 1.5 points off
    EXPECT_NEAR(comissoes[7], 10.50, 1e-9);
    // formula 001 takes no band off
    EXPECT_NEAR(comissoes[8], 6.00, 1e-9);
    // the commission is saved with the quote
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_NEAR(Valor(QStringLiteral("select Comissão from OrçamentoVnd where Vendedor=7")).toDouble(), 10.50, 1e-9);
}

// The product brings its price and cost; a quantity change keeps the price; a product priced by
// hand keeps the typed gross price and is priced only without one.
TEST_F(OrcamentoNoBanco, ProdutoTrazPrecoECustoEPrecoInformadoFica)
{
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT) values (10, 4.5)"));
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT) values (11, 2)"));
    // Two prices of product 10 by minimum quantity: 12.5 from 0 on and 11 from 2 on. The second
    // one is there to show that it is not fetched when the quantity changes.
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12.5)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 2, 11)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (11, '2020-01-01', 0, 30)"));
    // Marks product 11 as one whose price is typed by hand.
    Executar(QString::fromUtf8("insert into REFDECOR (NUMREF, \"PreçoInformado\") values (11, 'S')"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    const auto numero = [&](const char *campo) { return e->qryItens.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    e->qryItens.append();
    // The product alone sets gross price, net price and cost, before a quantity is typed.
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 12.5);
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 12.5);
    EXPECT_DOUBLE_EQ(numero("VALORCUSTO"), 4.5);
    // Three units would reach the price of 11, but the price is fetched when the product is chosen
    // and not again for the quantity: 3 x 12.5 = 37.50.
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(3);
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 12.5) << "a quantity change keeps the price";
    e->qryItens.post();
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 37.5);

    // typed by hand before the product: kept
    e->qryItens.append();
    // Typed before the product on purpose: choosing product 11 then finds a price there and leaves
    // it, although the table says 30.
    e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(20);
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(11);
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 20);
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 20);
    e->qryItens.post();
    // without a price yet it is priced
    e->qryItens.append();
    // The same product with the price still empty takes the table's 30, so the mark protects a
    // typed price and does not forbid the table's.
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(11);
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 30);
    e->qryItens.post();
    // 37.50 + 20 + 30 = 87.50; the two rows without a typed quantity count as one unit each.
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 87.5);
}

// The special discount takes each product's maximum and warns once; the recalculation prices
// every item again with it.
TEST_F(OrcamentoNoBanco, DescontoEspecialERecalculoDentroDoMaximo)
{
    // Two decimal places for values: discounts are cut to cents, which the 99.99 below makes
    // visible.
    Executar(QStringLiteral("insert into PARAMPI (ValoresComDuasCasasDecimais) values ('S')"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PercDescontoMáximoVenda", "10"));
    Executar(QStringLiteral("insert into REF (NUMREF) values (10)"));
    // Product 11 has a maximum of its own, 5 %, stricter than the company's 10 %.
    Executar(QStringLiteral("insert into REF (NUMREF, PercentualMaximoDeDesconto) values (11, 5)"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // No price table has a row yet, so the gross prices are the ones typed here.
    for (const auto &[produto, bruto] : {std::pair{10, 99.99}, std::pair{11, 50.0}}) {
        e->qryItens.append();
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
        e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(bruto);
        e->qryItens.post();
    }
    // Reads a field of the n-th item, counted from 1. It moves the cursor of qryItens, so the row
    // that is current afterwards is the one read.
    const auto item = [&](int n, const char *campo) {
        e->qryItens.first();
        for (int i = 1; i < n; ++i)
            e->qryItens.next();
        return e->qryItens.fieldByName(QString::fromLatin1(campo)).asFloat();
    };
    presenter.shown.clear();
    // 8 % of 99.99 is 7.9992, cut to 7.99; rounding would give 8.00. The net price is 92.00. For
    // product 11 the 8 % exceeds its 5 %, so it gets 2.50 off 50.00.
    e->TabelaEdicao.fieldByName(QStringLiteral("DescontoEspecial")).setValue(8);
    // 8 % of 99.99 cut to cents; the second product's maximum of 5 %
    EXPECT_DOUBLE_EQ(item(1, "Desconto"), 7.99);
    EXPECT_DOUBLE_EQ(item(1, "VALORVENDA"), 92.00);
    EXPECT_DOUBLE_EQ(item(2, "Desconto"), 2.50);
    EXPECT_DOUBLE_EQ(item(2, "VALORVENDA"), 47.50);
    // One message for the whole quote, even though the discount is applied item by item.
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("O percentual máximo de desconto para alguns produtos foi atingido. Favor verificar.")).size(), 1);
    // 92.00 + 47.50.
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 139.50);

    // Prices inserted only now, so that the recalculation has new ones to find: 100 instead of
    // 99.99 and 60 instead of 50.
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 100)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (11, '2020-01-01', 0, 60)"));
    presenter.shown.clear();
    // Fetches the prices and applies the special discount again, with the same maximum: 8 % of 100
    // leaves 92, 5 % of 60 is 3 and leaves 57, and 92 + 57 = 149. The warning has a wording of its
    // own for this road.
    e->RecalcularPrecos();
    EXPECT_DOUBLE_EQ(item(1, "ValorBruto"), 100);
    EXPECT_DOUBLE_EQ(item(1, "VALORVENDA"), 92);
    EXPECT_DOUBLE_EQ(item(2, "Desconto"), 3);
    EXPECT_DOUBLE_EQ(item(2, "VALORVENDA"), 57);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 149);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 149);
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("atingido ao efetuar o recálculo")).size(), 1);
}

// An aged quote opens blocked: 20 days (validity 15) asks and, declined, shows what would change
// and writes nothing; 40 days (readjustment 30) readjusts without asking, shows "Itens Alterados"
// and saves.
TEST_F(OrcamentoNoBanco, OrcamentoAntigoVerificaOuReajustaOsPrecos)
{
    // Stays on while both quotes are made, opened and treated; it goes off before the stored
    // values are compared.
    DefinirPersonalizacaoCliente(31, true);
    // Validity 15 days, readjustment 30, the limits that AvisoDoOrcamentoAntigo checks without a
    // database.
    Executar(QStringLiteral("insert into PARAMPI (ValidadeOrcamento, ReajusteOrcamento) values (15, 30)"));
    Executar(QStringLiteral("insert into REF (NUMREF) values (10)"));
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Saves a quote of 2 x 10.00 and then moves its issue date back in the table. Saving it
    // already old would bring the notice into the preparation.
    const auto orcamento = [&](int dias) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        Cabecalho(*e);
        e->qryItens.append();
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2);
        e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(10);
        e->qryItens.post();
        QString mensagem;
        e->GravarRegistro(true, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
        Executar(QStringLiteral("update Orçamento set DATAEMI='%1' where NUMORC=%2")
                     .arg(hoje.addDays(-dias).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))
                     .arg(n));
        return n;
    };
    // 20 days is past the validity alone, 40 days past both limits. Both are saved before the
    // price list has a row, so they keep 10.
    const int vinte = orcamento(20), quarenta = orcamento(40);
    // The new price of 12 comes after the quotes, so that there is a difference to find.
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12)"));
    const auto abrir = [&](int n) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        return e;
    };
    {
        auto e = abrir(vinte);
        // An old quote opens with the notice visible and the items' grid closed until the prices
        // have been dealt with.
        EXPECT_FALSE(e->btnAviso->isHidden());
        EXPECT_EQ(e->btnAviso->text(), QStringLiteral("O orçamento foi aberto a mais de 15 dias. Clique para verificar preços."));
        EXPECT_FALSE(e->grdItens->isEnabled());
        QString mudariam;
        // The editor shows the differences through this replaceable function; catching the text
        // spares the test a window.
        e->MostrarPrecosQueMudariam = [&](const QString &t) { mudariam = t; };
        presenter.shown.clear();
        // The answer is queued ahead of the click, which asks in the middle of its work.
        presenter.answers = {ui::ModalResult::No};
        e->btnAviso->click();
        EXPECT_EQ(presenter.texts().filter(QStringLiteral("O Orçamento tem mais de 15 dias. Deseja reajustar os preços?")).size(), 1);
        // Declining still shows what would have changed. The notice goes away, the grid opens and
        // the prices count as verified for this window.
        EXPECT_TRUE(mudariam.contains(QStringLiteral("Produto 10: de 10,00 para 12,00"))) << mudariam.toStdString();
        EXPECT_TRUE(e->btnAviso->isHidden());
        EXPECT_TRUE(e->grdItens->isEnabled());
        EXPECT_TRUE(e->PrecosVerificados);
        // The stored price proves that No changed nothing in the table.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ValorBruto from Orçamentoit where NUMORC=%1").arg(vinte)).toDouble(), 10);
    }
    {
        auto e = abrir(quarenta);
        EXPECT_EQ(e->btnAviso->text(), QStringLiteral("O orçamento foi aberto a mais de 30 dias. Clique para reajustar preços."));
        QList<int> mostrados;
        // Called with the number of the readjusted quote in place of opening the list of altered
        // items.
        e->MostrarItensAlteradosDoOrcamento = [&](int n) { mostrados << n; };
        presenter.shown.clear();
        e->btnAviso->click();
        // Past the longer limit there is no choice to offer, so the question must not appear at
        // all.
        EXPECT_TRUE(presenter.texts().filter(QStringLiteral("Deseja reajustar")).isEmpty());
        EXPECT_EQ(mostrados, QList<int>{quarenta});
        EXPECT_TRUE(e->ItensForamAlterados);
    }
    DefinirPersonalizacaoCliente(31, false);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ValorBruto from Orçamentoit where NUMORC=%1").arg(quarenta)).toDouble(), 12);
    // The readjustment keeps the former price beside the new one and dates the change.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PrecoAntigo from Orçamentoit where NUMORC=%1").arg(quarenta)).toDouble(), 10);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORVENDA from Orçamentoit where NUMORC=%1").arg(quarenta)).toDouble(), 12);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Orçamentoit where NUMORC=%1 and DataReajuste is not null").arg(quarenta)).toInt(), 1);
    // 2 x 12 = 24: the header is saved along with the items, without a save by the operator.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from Orçamento where NUMORC=%1").arg(quarenta)).toDouble(), 24);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from Orçamento where NUMORC=%1").arg(quarenta)).toDouble(), 24);
}

// '%' in the discount and abatement edits: a share of the products without their ST, rounded to
// cents; an abatement above 100 % is refused and leaves 0.
TEST_F(OrcamentoNoBanco, DescontoEAbatimentoPorPercentual)
{
    // numbers typed as the program reads them
    struct LocalDoPrograma {
        // Initialised before the constructor's body runs, so it holds the locale in force until
        // then; the destructor puts it back even when a fatal assertion leaves the test early.
        QLocale antes;
        LocalDoPrograma() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~LocalDoPrograma() { QLocale::setDefault(antes); }
    } local;
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // 90 of product and, added below, 10 of ST give items of 100, so a percentage taken of the
    // wrong base would be visible at once.
    Item(*e, 10, 1, 90);
    e->qryItens.edit();
    e->qryItens.fieldByName(QStringLiteral("ValorST")).setValue(10);
    e->qryItens.post();
    ASSERT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 100);
    // Sends the key to the edit itself, with the number already in its text. The percentage is
    // worked out on this key, not on leaving the edit.
    const auto percentual = [](QLineEdit *edicao, const QString &texto) {
        edicao->setText(texto);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Percent, Qt::NoModifier, QStringLiteral("%"));
        QCoreApplication::sendEvent(edicao, &tecla);
    };
    const auto numero = [&](const char *campo) { return e->TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    // 11.11 % of 90 is 9.999, rounded to 10.00; taken of the 100 with ST it would be 11.11.
    percentual(e->edtDesconto, QStringLiteral("11,11"));
    EXPECT_DOUBLE_EQ(numero("DESCONTO"), 10.00);
    EXPECT_EQ(e->lblPercentualDesconto->text(), QStringLiteral("11%"));
    // Leaving the edit shows the percentage anew from the amount, 10 of 90, now with two decimals:
    // 11,11 %.
    e->edtDescontosExit();
    EXPECT_EQ(e->lblPercentualDesconto->text(), QStringLiteral("11,11%"));
    percentual(e->edtAbatimento, QStringLiteral("12,5"));
    // 12.5 % of 90.
    EXPECT_DOUBLE_EQ(numero("ABATIMENTO"), 11.25);
    EXPECT_EQ(e->lblPercAbatimento->text(), QStringLiteral("12,5%"));
    presenter.shown.clear();
    // An abatement larger than the products is not cut to the maximum but set to 0, with one
    // message.
    percentual(e->edtAbatimento, QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(numero("ABATIMENTO"), 0);
    EXPECT_EQ(e->lblPercAbatimento->text(), QStringLiteral("0%"));
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("O abatimento não pode ser maior que o valor dos produtos")).size(), 1);
    // 100 of items - 10 of discount - 0 of abatement = 90.
    EXPECT_DOUBLE_EQ(numero("VALORLCTO"), 90);
}

// "Mostrar posição": the item's margin over its cost, the whole quote's, and the product's stock
// in the place less what its open sales orders still have to deliver.
TEST_F(OrcamentoNoBanco, PosicaoDoItemEDoOrcamento)
{
    // Costs 60 and 10. Product 11 is inactive, which matters for its stock, not for the quote's
    // cost.
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT) values (10, 60)"));
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT, Inativo) values (11, 10, 'S')"));
    Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 5)"));
    // Stock in another place: the 50 must not show up for a quote of place 001.
    Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('002', 10, 50)"));
    Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 11, 7)"));
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (300, 7, '001', 'A')"));
    // Order 301 differs from 300 in its situation, and its 4 units are not counted as reserved.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (301, 7, '001', 'B')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (300, 10, 2)"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (301, 10, 4)"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    // The menu item works as a switch: checked, the position is shown; triggered again, the window
    // closes.
    e->itmMostrarPosicao->trigger();
    ASSERT_TRUE(e->itmMostrarPosicao->isChecked());
    // Product 11 goes in first so that product 10 is the current row when the position is shown.
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(11);
    e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(20);
    e->qryItens.post();
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(100);
    e->qryItens.post();
    e->MostrarPosicao();
    ASSERT_NE(e->Posicao, nullptr);
    EXPECT_TRUE(e->Posicao->isVisible());
    // Item: 100 - 60 = 40 over a price of 100 is 40,00 %. The margin is measured on the price, not
    // on the cost.
    EXPECT_EQ(e->Posicao->edtCustoItem->text(), QStringLiteral("60,00"));
    EXPECT_EQ(e->Posicao->edtVariacaoItem->text(), QStringLiteral("40,00 %"));
    // the quote: cost 70 over 120
    EXPECT_EQ(e->Posicao->edtCustoOrcamento->text(), QStringLiteral("70,00"));
    // Both items: (120 - 70) / 120 = 41.67 %. The inactive product counts here.
    EXPECT_EQ(e->Posicao->edtVariacaoOrcamento->text(), QStringLiteral("41,67 %"));
    EXPECT_EQ(e->Posicao->edtEstoqueItem->text(), QStringLiteral("5,000"));
    EXPECT_EQ(e->Posicao->edtReservaItem->text(), QStringLiteral("2,000"));
    // 5 in stock less the 2 that order 300 still has to deliver leaves 3.
    EXPECT_EQ(e->Posicao->edtDisponivelItem->text(), QStringLiteral("3,000"));
    // an inactive product shows no stock; an item without cost no variation
    e->qryItens.first();
    EXPECT_EQ(e->Posicao->edtEstoqueItem->text(), QStringLiteral("0,000"));
    EXPECT_DOUBLE_EQ(VariacaoSobreOCusto(0, 100), 0);
    // the mark taken off closes the window
    e->itmMostrarPosicao->trigger();
    EXPECT_FALSE(e->Posicao->isVisible());
}

// The business days the database counts: weekends and FERIADOS skipped, a fixed holiday in any year.
TEST_F(OrcamentoNoBanco, DiasUteisPassamFimDeSemanaEFeriados)
{
    // Fixo S repeats the holiday on the same day and month of other years; N keeps it to the one
    // date. The table belongs to Geral, while the function is called in Empresa.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-04-21', 'Tiradentes', 'S')"),
                                         false, &ModuloDados->Geral));
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-06-04', 'Corpus Christi', 'N')"),
                                         false, &ModuloDados->Geral));
    // A start date, the number of business days to add (it may be zero or negative) and the date
    // expected.
    struct Caso {
        QDate data;
        int dias;
        QDate esperada;
    };
    // 2026-01-09 is a Friday
    for (const Caso &c : {Caso{QDate(2026, 1, 9), 1, QDate(2026, 1, 12)}, Caso{QDate(2026, 1, 9), 0, QDate(2026, 1, 9)},
                          Caso{QDate(2026, 1, 10), 1, QDate(2026, 1, 12)}, Caso{QDate(2026, 1, 9), 10, QDate(2026, 1, 23)},
                          Caso{QDate(2026, 1, 12), -1, QDate(2026, 1, 9)},
                          // Tuesday 21 April is fixed, so also in 2027 (a Wednesday); 4 June 2026 only that year
                          Caso{QDate(2026, 4, 20), 1, QDate(2026, 4, 22)}, Caso{QDate(2027, 4, 20), 1, QDate(2027, 4, 22)},
                          Caso{QDate(2026, 6, 3), 1, QDate(2026, 6, 5)}, Caso{QDate(2027, 6, 3), 1, QDate(2027, 6, 4)}}) {
        // Crossed cases: zero days returns the date itself; from Saturday 10 January one day leads
        // to Monday 12, as from Friday 9; ten days from Friday 9 are two weeks, 23 January; one
        // day back from Monday 12 is Friday 9. From 20 April the fixed 21 is skipped in both
        // years, and from 3 June the 4th in 2026 alone.
        db::Dataset d(QStringLiteral("qryDiasUteis"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select dbo.FAdicionaDiasUteis( :Data, :Dias ) as Data"));
        d.paramByName(QStringLiteral("Data")).setValue(QDateTime(c.data, QTime()));
        d.paramByName(QStringLiteral("Dias")).setValue(c.dias);
        d.open();
        EXPECT_EQ(d.field(0).asDateTime().date(), c.esperada) << c.data.toString(Qt::ISODate).toStdString() << " + " << c.dias;
    }
    // A missing date gives a missing result rather than a date counted from some default.
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.FAdicionaDiasUteis(null, 3)")).isNull());
}

// With the delivery counted in business days, the approval dates the delivery from its own date.
TEST_F(OrcamentoNoBanco, AprovacaoDataAEntregaEmDiasUteis)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{1, 10}});
    }
    // Written directly into the row after the save, so the term of 3 exists while the delivery
    // date is still the one of the serving stage.
    Executar(QStringLiteral("update Orçamento set PRAZOENTREGA=3 where NUMORC=%1").arg(n));
    // Saves the quote at the given stage. The stage's name goes into the remark because a field
    // has to change for the save to have work.
    const auto aprovar = [&](const QString &etapa) {
        auto e = Editor(etapa);
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(etapa);
        QString mensagem;
        e->GravarRegistro(true, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    };
    // the quote as served: delivered on its issue date, the term typed afterwards
    const QVariant atendida = Valor(QStringLiteral("select Entrega from Orçamento where NUMORC=%1").arg(n));
    // Starting point: the delivery falls on the issue date, since no term was known when the quote
    // was saved.
    EXPECT_EQ(atendida.toDateTime().date(), Valor(QStringLiteral("select DATAEMI from Orçamento where NUMORC=%1").arg(n)).toDateTime().date());
    DefinirPersonalizacaoCliente(31, true);
    // An approval of a replacement sets A as well but leaves the delivery date alone, which the
    // comparison with the value read before proves.
    aprovar(QString::fromUtf8("AprovaçãoReposição"));
    EXPECT_EQ(Valor(QStringLiteral("select Entrega from Orçamento where NUMORC=%1").arg(n)), atendida);
    // The ordinary approval counts 3 business days from the server's date of today. It must come
    // second, or there would be no untouched date to compare.
    aprovar(QString::fromUtf8("Aprovação"));
    DefinirPersonalizacaoCliente(31, false);
    QDate esperada = ModuloDados->ObterDataServidor();
    // Counts the expected date independently of the database function, by weekdays alone: from a
    // Friday, three days end on Wednesday. No holiday is registered in this test.
    for (int faltam = 3; faltam > 0;) {
        esperada = esperada.addDays(1);
        if (esperada.dayOfWeek() < 6)
            --faltam;
    }
    db::Dataset d(QStringLiteral("leitura"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select Entrega from Orçamento where NUMORC=%1").arg(n));
    d.open();
    EXPECT_EQ(d.field(0).asDateTime().date(), esperada);
}

// A new quote leaves a contact row to call the customer back the next day; a change does not.
TEST_F(OrcamentoNoBanco, OrcamentoNovoRegistraOContato)
{
    // Gives the operator a register number; the contact row is written in the operator's name,
    // which column 6 checks at the end.
    Executar(QStringLiteral("update OPERADOR set Cadastro=7"));
    const QVariant operador = Valor(QStringLiteral("select min(NUMERO) from OPERADOR"));
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{1, 10}});
    }
    // Without option 18 the save leaves no contact, so the rows counted later come from the
    // option.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegContato")).toInt(), 0);
    DefinirPersonalizacaoCliente(18, true);
    auto e = Editor(QStringLiteral("Atendimento"));
    // The same window first adds and then changes the quote; the count of 1 shows that the second
    // save adds no contact.
    n = Gravar(*e, {{1, 10}});
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("alterado"));
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    // Off before the fatal assertion, so a refused save cannot leave the option on.
    DefinirPersonalizacaoCliente(18, false);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const QDate hoje = ModuloDados->ObterDataServidor();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegContato")).toInt(), 1);
    db::Dataset c(QStringLiteral("leitura"));
    c.setConnection(&ModuloDados->Empresa);
    c.setLockType(db::LockType::ReadOnly);
    // The order of the columns fixes the indexes 0 to 6 used below.
    c.setSql(QStringLiteral("select Cliente, Data, DataDoRetorno, Assunto, MotivoDoRetorno, Origem, Operador from RegContato"));
    c.open();
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.field(0).asInteger(), 7);
    EXPECT_EQ(c.field(1).asDateTime().date(), hoje);
    EXPECT_EQ(c.field(2).asDateTime().date(), hoje.addDays(1));
    EXPECT_EQ(c.field(3).asString(), QString::fromUtf8("Orçamento emitido"));
    // The reason names the quote and the day it was issued, the date in the form day, month, year.
    EXPECT_EQ(c.field(4).asString(), QString::fromUtf8("Orçamento nº %1 enviado em %2").arg(n).arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(c.field(5).asString(), QStringLiteral("V"));
    EXPECT_EQ(c.field(6).value().toInt(), operador.toInt());
}

// "Cobrança": the paying party's overdue receivables and the credit its limit still leaves.
TEST_F(OrcamentoNoBanco, CobrancaMostraOsDocumentosEmAtrasoEOLimite)
{
    // the quote saved first: its checks would ask about the overdue documents
    auto e = Editor(QStringLiteral("Atendimento"));
    // Saved before the receivables are inserted, which keeps the save out of the matter of overdue
    // documents.
    const int n = Gravar(*e, {{1, 10}});
    ASSERT_GT(n, 0);
    const QString ontem = ModuloDados->ObterDataServidor().addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString amanha = ModuloDados->ObterDataServidor().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // open and overdue, paid, open but not due, another customer's; an overdue instalment of a paid header
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, SERDOC, CLIENTE, VALOR, SITPGTO, DATAVENC) values (801, 'DP', 11, 'A', 7, 100, 'P', '%1')").arg(ontem));
    // Documents of customer 7 in three states. 801 is open and overdue and is listed. The header
    // of 802 is paid, but an instalment of 50 is not, so that instalment is listed. 803 is not due
    // yet, and its instalment of 60 is paid. 804 belongs to customer 8.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, VALOR, SITPGTO, DATAVENC) values (802, 'DP', 12, 7, 200, 'Q', '%1')").arg(ontem));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, VALOR, SITPGTO, DATAVENC) values (803, 'DP', 13, 7, 300, 'P', '%1')").arg(amanha));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, VALOR, SITPGTO, DATAVENC) values (804, 'DP', 14, 8, 400, 'P', '%1')").arg(ontem));
    Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (802, '%1', 50, 'P')").arg(ontem));
    Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (803, '%1', 60, 'Q')").arg(ontem));
    // The page loads its data when it is entered.
    e->pgcOrcamento->setCurrentWidget(e->tbsCobranca);
    std::vector<std::pair<int, double>> linhas;
    for (e->qryValoresPendentes.first(); !e->qryValoresPendentes.eof(); e->qryValoresPendentes.next())
        linhas.emplace_back(e->qryValoresPendentes.fieldByName(QStringLiteral("NUMINT")).asInteger(),
                            e->qryValoresPendentes.fieldByName(QStringLiteral("VALOR")).asFloat());
    // Compared in order, the header's document before the instalment; the value of the second is
    // the instalment's 50 and not the header's 200.
    EXPECT_EQ(linhas, (std::vector<std::pair<int, double>>{{801, 100}, {802, 50}}));
    // the instalment takes its header's document
    e->qryValoresPendentes.last();
    // The instalment table has no document number of its own in these inserts; 12 is the number of
    // header 802.
    EXPECT_EQ(e->qryValoresPendentes.fieldByName(QStringLiteral("NUMDOC")).asInteger(), 12);
    // 100000 less the open 100 + 300 + 50
    EXPECT_EQ(e->edtLimCredit->text(), QStringLiteral("99.550,00")) << "in reais, as the financial position beside it";
    // Two decimals with a comma, whatever the number of places stored.
    e->qryValoresPendentes.first();
    EXPECT_EQ(e->qryValoresPendentes.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("100,00"));
    // a responsible party pays: its documents instead
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Cliente Oito')"), false,
                                         &ModuloDados->Geral));
    // The row was saved and is out of edit, so it has to be opened again before the field is set.
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL")).setValue(8);
    // With a responsible party set, the list follows that party: 804 alone. Party 8 has no row in
    // CLIENTE and thus no limit, so the credit is left blank instead of showing zero.
    e->AtualizarCobranca();
    ASSERT_EQ(e->qryValoresPendentes.recordCount(), 1);
    EXPECT_EQ(e->qryValoresPendentes.fieldByName(QStringLiteral("NUMINT")).asInteger(), 804);
    EXPECT_TRUE(e->edtLimCredit->text().isEmpty());
}

// '%' typed after a number in the items' discount cell: that share of the gross price, cut to
// cents when the company keeps two places.
TEST_F(OrcamentoNoBanco, PercentualNaCelulaDoDescontoDoItem)
{
    // Numbers are typed with a comma; the struct puts the process's locale back at the end of the
    // test.
    struct LocalDoPrograma {
        QLocale antes;
        LocalDoPrograma() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~LocalDoPrograma() { QLocale::setDefault(antes); }
    } local;
    // 10 % of 99.99 is 9.999. With two places it is cut to 9.99, where rounding would give 10.00;
    // without them it stays 9.999.
    for (const auto &[duasCasas, esperado] : {std::pair{"S", 9.99}, std::pair{"N", 9.999}}) {
        // The parameters are a single row; it is replaced before the editor of each round is
        // built.
        Executar(QStringLiteral("delete from PARAMPI"));
        Executar(QStringLiteral("insert into PARAMPI (ValoresComDuasCasasDecimais) values ('%1')").arg(QString::fromLatin1(duasCasas)));
        auto e = Editor(QStringLiteral("Atendimento"));
        // A cell editor needs a grid on the screen, so the window is shown and the page with the
        // items chosen.
        e->show();
        e->pgcOrcamento->setCurrentWidget(e->tbsPrincipal);
        e->btnIncluirClick();
        Cabecalho(*e);
        e->qryItens.append();
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(1);
        e->qryItens.fieldByName(QStringLiteral("ValorBruto")).setValue(99.99);
        e->qryItens.post();
        // Searched by field name, so the test does not depend on the order of the columns.
        int coluna = -1;
        for (int c = 0; c < e->grdItens->model()->columnCount(); ++c)
            if (db::Field *f = e->grdItens->fieldAtColumn(c); f && f->fieldName() == u"Desconto")
                coluna = c;
        ASSERT_GE(coluna, 0);
        const QModelIndex celula = e->grdItens->model()->index(0, coluna);
        e->grdItens->setCurrentIndex(celula);
        e->grdItens->edit(celula);
        // The discount's edit is a control of the window that the grid places over the cell. Its
        // parent being the viewport shows that the cell is really open; fatal, because typing
        // elsewhere would prove nothing.
        ASSERT_EQ(e->edtDescontoItem->parentWidget(), e->grdItens->viewport()) << duasCasas;
        e->edtDescontoItem->setText(QStringLiteral("10"));
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Percent, Qt::NoModifier, QStringLiteral("%"));
        QCoreApplication::sendEvent(e->edtDescontoItem, &tecla);
        // The sign is a command and must not remain in the text, which is read as a number when
        // the cell closes.
        EXPECT_FALSE(e->edtDescontoItem->text().contains(u'%')) << duasCasas;
        // Closing the cell hands its text to the field, so the values are compared only after it.
        e->grdItens->FecharEditor();
        EXPECT_NEAR(e->qryItens.fieldByName(QStringLiteral("Desconto")).asFloat(), esperado, 1e-9) << duasCasas;
        // The net price follows: 90.00 in the first round and 89.991 in the second.
        EXPECT_NEAR(e->qryItens.fieldByName(QStringLiteral("VALORVENDA")).asFloat(), 99.99 - esperado, 1e-9) << duasCasas;
    }
}

// With characteristics on quotes, the colour prices the item: the "Preço" row of that colour, else
// the plain price; a colour the product no longer offers is a warning while serving and refuses a
// confirmation.
TEST_F(OrcamentoNoBanco, CorDoItemBuscaPrecoECustoERecusaCorInativa)
{
    Executar(QStringLiteral("insert into REF (NUMREF, VALTABEXT) values (10, 4.5)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12.5)"));
    // A price for AZ alone; VD has to make do with the plain price.
    Executar(QStringLiteral("insert into Preço (Produto, COR, Preco) values (10, 'AZ', 15)"));
    Executar(QStringLiteral("insert into COR ([Código], [Descrição]) values ('AZ', 'Azul')"));
    Executar(QStringLiteral("insert into COR ([Código], [Descrição]) values ('VD', 'Verde')"));
    // AZ is offered for product 10, VD is registered as inactive for it.
    Executar(QStringLiteral("insert into CORPROD (NUMREF, COR, Inativo) values (10, 'AZ', 'N')"));
    Executar(QStringLiteral("insert into CORPROD (NUMREF, COR, Inativo) values (10, 'VD', 'S')"));
    // A characteristic that quotes may edit. It does not take part in the price itself (CalcPreço
    // N), but its presence turns on the pricing by colour.
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], Nome, [Orçamento], [CalcPreço]) values (1, 'Largura', 'Editar', 'N')"));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(1);
    const auto numero = [&](const char *campo) { return e->qryItens.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 12.5);
    // Gross price, net price and cost all become 15, the value of the row of that colour.
    e->qryItens.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("AZ"));
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 15);
    EXPECT_DOUBLE_EQ(numero("VALORVENDA"), 15);
    EXPECT_DOUBLE_EQ(numero("VALORCUSTO"), 15);
    presenter.shown.clear();
    // At the serving stage the inactive colour is kept with one warning. Without a row of its own
    // it goes back to 12.5 and to the unit cost of 4.5.
    e->qryItens.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("VD"));
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("A cor VD - Verde está inativa para o produto 10.")).size(), 1);
    EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("COR")).asString(), QStringLiteral("VD"));
    EXPECT_DOUBLE_EQ(numero("ValorBruto"), 12.5);
    EXPECT_DOUBLE_EQ(numero("VALORCUSTO"), 4.5);
    e->qryItens.post();
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();

    // confirming it refuses the colour and writes nothing
    auto c = Editor(QString::fromUtf8("Confirmação"));
    c->DefinirTextoDaChave(QString::number(n));
    c->BuscarRegistroDaChave();
    c->TabelaEdicao.edit();
    c->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("confirmado"));
    // The colour was not touched in this window; the save checks the stored items too. The
    // situation stays E.
    c->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QStringLiteral("A cor VD - Verde está inativa para o produto 10."));
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(), QStringLiteral("E"));
    // there the colour typed is refused at once
    c->qryItens.first();
    c->qryItens.edit();
    // A colour on offer passes; it is also the value to which the refused one must return.
    c->qryItens.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("AZ"));
    EXPECT_THROW(c->qryItens.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("VD")), std::exception);
    // The refusal of setValue leaves the previous colour in the row, which stays in edit and can
    // be posted.
    EXPECT_EQ(c->qryItens.fieldByName(QStringLiteral("COR")).asString(), QStringLiteral("AZ"));
    c->qryItens.post();
    // The string still holds the refusal from before; a successful save leaves it empty.
    c->GravarRegistro(true, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(), QStringLiteral("C"));
}

// A characteristic that takes part in the price prices the item by its value; the others of the
// product's group, not common ones, are edited in "Outras características".
TEST_F(OrcamentoNoBanco, CaracteristicasDoItemNoPrecoENaJanelaDasOutras)
{
    // A characteristic is stored in a column that bears its name. Here Largura needs one in the
    // items and one in the price table, where it serves as a key of the price.
    Executar(QStringLiteral("alter table Orçamentoit add Largura numeric(15,2)"));
    Executar(QStringLiteral("alter table Preço add Largura numeric(15,2)"));
    // The groups are compared by their beginning: CaracGrupo says AB, which covers ABC of product
    // 10 and not XY of product 11.
    Executar(QStringLiteral("insert into REF (NUMREF, TIPREF) values (10, 'ABC')"));
    Executar(QStringLiteral("insert into REF (NUMREF, TIPREF) values (11, 'XY')"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 12.5)"));
    // A width of 2 has a price of its own, 30, against the plain 12.5.
    Executar(QStringLiteral("insert into Preço (Produto, Largura, Preco) values (10, 2, 30)"));
    // Largura prices the item and is common; Ambiente does neither and is given to a group. The
    // two differ in each trait the editor distinguishes.
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], Nome, [Orçamento], [CalcPreço], Comum, Ordem) "
                            "values (1, 'Largura', 'Editar', 'S', 'S', 1)"));
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], Nome, [Orçamento], [CalcPreço], Comum, Ordem, Tamanho) "
                            "values (2, 'Ambiente', 'Editar', 'N', 'N', 2, 30)"));
    Executar(QStringLiteral("insert into CaracGrupo ([idCaracterísticas], Grupo) values (2, 'AB')"));
    auto e = Editor(QStringLiteral("Atendimento"));
    // Fatal, as the pricing steps further down depend on Largura being recognised. The table is
    // read while the window is built.
    ASSERT_EQ(e->CaracteristicasDePreco, QStringList{QStringLiteral("Largura")});
    // both have their columns in the items' grid, after the fixed ones
    QStringList colunas;
    for (int c = 0; c < e->grdItens->model()->columnCount(); ++c)
        if (db::Field *f = e->grdItens->fieldAtColumn(c))
            colunas << f->fieldName();
    // The last two columns follow Ordem, 1 and then 2.
    EXPECT_EQ(colunas.mid(colunas.size() - 2), (QStringList{QStringLiteral("Largura"), QStringLiteral("Ambiente")}));
    e->btnIncluirClick();
    Cabecalho(*e);
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e->qryItens.fieldByName(QStringLiteral("QTDE")).setValue(1);
    EXPECT_DOUBLE_EQ(e->qryItens.fieldByName(QStringLiteral("ValorBruto")).asFloat(), 12.5);
    // Setting the characteristic prices the item again: 12.5 becomes 30, gross and net.
    e->qryItens.fieldByName(QStringLiteral("Largura")).setValue(2);
    EXPECT_DOUBLE_EQ(e->qryItens.fieldByName(QStringLiteral("ValorBruto")).asFloat(), 30);
    EXPECT_DOUBLE_EQ(e->qryItens.fieldByName(QStringLiteral("VALORVENDA")).asFloat(), 30);
    e->qryItens.post();
    // in the grid "Largura", which no group names, is stepped over; "Ambiente" serves group "AB…"
    const int largura = int(colunas.indexOf(QStringLiteral("Largura"))), ambiente = int(colunas.indexOf(QStringLiteral("Ambiente")));
    // Selecting a column that does not serve the current product passes on to the next that does,
    // so the index asked for and the one reached differ.
    e->grdItens->setSelectedIndex(largura);
    EXPECT_EQ(e->grdItens->selectedIndex(), ambiente);
    // Back to the first column, then straight to Ambiente, which may be selected directly for a
    // product of its group.
    e->grdItens->setSelectedIndex(0);
    e->grdItens->setSelectedIndex(ambiente);
    EXPECT_EQ(e->grdItens->selectedIndex(), ambiente);

    QStringList linhas;
    // Plays the operator in the window of the other characteristics: notes the rows offered, types
    // into the first one and closes. The list is emptied on each opening.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *j = qobject_cast<TEdicaoOrcamentoOutrasCaracteristicas *>(w);
        if (!j)
            return int(ui::ModalResult::Cancel);
        linhas.clear();
        for (int i = 0; i < j->dtiCaracteristicas->count(); ++i)
            if (db::Field *f = j->dtiCaracteristicas->CampoDaLinha(i))
                linhas << f->fieldName();
        if (j->dtiCaracteristicas->count() > 0)
            j->dtiCaracteristicas->line(0).setText(QStringLiteral("Cozinha"));
        j->btnFechar->click();
        return int(ui::ModalResult::Cancel);
    });
    // Opens the window for the current item, which was already posted; the text typed there
    // returns to that item.
    e->itmOutrasCaracteristicas->trigger();
    // Largura is missing from the list, since it is common and edited in the grid.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Ambiente")});
    EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("Ambiente")).asString(), QStringLiteral("Cozinha"));
    e->qryItens.post();
    // a product of another group has none of them
    e->qryItens.append();
    e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(11);
    e->qryItens.post();
    // A marker that the runner clears. An empty list afterwards therefore shows that the window
    // did open and had no rows, not that it stayed closed.
    linhas = {QStringLiteral("nada")};
    e->itmOutrasCaracteristicas->trigger();
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u',').toStdString();
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // Both characteristics went through the save into their columns, whichever of the two places
    // they were typed in.
    EXPECT_EQ(Valor(QStringLiteral("select Ambiente from Orçamentoit where NUMORC=%1 and NUMREF=10").arg(n)).toString(), QStringLiteral("Cozinha"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Largura from Orçamentoit where NUMORC=%1 and NUMREF=10").arg(n)).toDouble(), 2);
}

// Leaving the credits grid puts right an amount to receive the header's figures no longer give,
// and the instalments follow; a confirmed quote asks first, and No leaves it as it was.
TEST_F(OrcamentoNoBanco, SairDosCreditosAcertaOValorALancar)
{
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    Item(*e, 10, 3, 100);
    const auto numero = [&](const char *campo) { return e->TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asFloat(); };
    ASSERT_DOUBLE_EQ(numero("VALORLCTO"), 300);
    // Changes the credit without the amount to receive following, to produce the disagreement that
    // leaving the grid has to settle.
    const auto creditoSemReacao = [&](double valor) {
        e->DesabilitarAgregados();
        e->TabelaEdicao.fieldByName(QStringLiteral("ValorCredito")).setValue(valor);
        e->ReabilitarAgregados(true);
    };
    creditoSemReacao(50);
    ASSERT_DOUBLE_EQ(numero("VALORLCTO"), 300);
    // 300 - 50 of credit = 250.
    e->grdCreditosExit();
    EXPECT_DOUBLE_EQ(numero("VALORLCTO"), 250);
    // the credits are the dialog's choice: none of their cells is typed
    for (int c = 0; c < e->grdCreditos->model()->columnCount(); ++c)
        EXPECT_FALSE(e->grdCreditos->PodeEditarColuna(c)) << c;
    // The header's instalment plus the further ones must again give the amount to receive; setting
    // the amount alone would leave them at 300.
    double parcelas = numero("VALOR");
    for (e->qryParcelas.first(); !e->qryParcelas.eof(); e->qryParcelas.next())
        parcelas += e->qryParcelas.fieldByName(QStringLiteral("VALOR")).asFloat();
    EXPECT_NEAR(parcelas, 250, 1e-9);
    // what agrees with itself is not touched, nor asked about
    presenter.shown.clear();
    // A confirmed quote is changed only after a question. Here the figures still agree, so leaving
    // the grid asks nothing.
    e->TabelaEdicao.fieldByName(QStringLiteral("SITORC")).setValue(QStringLiteral("C"));
    e->grdCreditosExit();
    EXPECT_TRUE(presenter.shown.empty());
    // With 100 of credit the amount should be 200, but the quote is confirmed. No agreement is
    // queued, so the leaving ends in EAbort and 250 remains.
    creditoSemReacao(100);
    EXPECT_THROW(e->grdCreditosExit(), EAbort);
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("O valor do lançamento será alterado")).size(), 1);
    EXPECT_DOUBLE_EQ(numero("VALORLCTO"), 250);
}

// A quote whose save the test holds inside its transaction, after its header and details.
class OrcamentoRetido : public TEdicaoOrcamento {
public:
    using TEdicaoOrcamento::TEdicaoOrcamento;
    // Called inside the save, before it is committed. Left empty, the class behaves like the
    // ordinary editor.
    std::function<void()> AntesDoCommit;
    // The base goes first, so that what the approval writes after the record is already in the
    // open transaction when the hook runs.
    void AposGravarRegistro() override
    {
        TEdicaoOrcamento::AposGravarRegistro();
        if (AntesDoCommit)
            AntesDoCommit();
    }
};

// The other workstation: a process of its own, connected as the parent tells, that approves
// the quote it names. Printed: "PRONTA" just before the save, then "GRAVADO" or "ERRO <message>".
// A save the server turned away because the other one stood in the way is tried once more, as
// the operator would, from what the screen kept.
TEST(OrcamentoEstacaoFilha, AprovaOOrcamento)
{
    // The parent passes the connection and the quote's number through the environment. Without
    // them this test is skipped, so a plain run of the whole program does not try to approve
    // anything.
    const QString conexao = qEnvironmentVariable("TESSELA_ORCAMENTO_CONEXAO");
    const int numero = qEnvironmentVariableIntValue("TESSELA_ORCAMENTO_NUMERO");
    if (conexao.isEmpty() || numero <= 0)
        GTEST_SKIP() << "run by the quote tests as a process of its own";
    // The messages of this process go into a presenter, since nobody is there to answer a window.
    ui::RecordingPresenter presenter;
    // A plain TEST has no fixture to prepare the database, so providers, procedures, dictionary
    // and connection are set up here by hand.
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    // The hook supplies the connection text where the program would take it from its command line.
    // It captures a copy and is cleared at the end.
    GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    {
        // The block ends the editor's life before ModuloDados is deleted, because its datasets use
        // that module's connection.
        auto e = std::make_unique<TEdicaoOrcamento>(nullptr, QString::fromUtf8("Aprovação"), ModoEdicao);
        e->DefinirTextoDaChave(QString::number(numero));
        e->BuscarRegistroDaChave();
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("da outra estação"));
        // The signal for the parent. Output to a pipe is buffered, so without the flush the parent
        // would wait in vain.
        std::printf("PRONTA\n");
        std::fflush(stdout);
        QString mensagem;
        // At most two attempts. Only the messages about a clash with another station lead to the
        // second one; a success or the refusal for the approved group ends the loop at once.
        for (int vez = 0; vez < 2; ++vez) {
            mensagem.clear();
            e->GravarRegistro(false, mensagem, nullptr, true);
            if (!mensagem.contains(QStringLiteral("ao mesmo tempo")) && !mensagem.contains(QStringLiteral("outra estação de trabalho")))
                break;
        }
        // One line with a fixed first word, which the parent looks for. simplified() removes line
        // breaks from the message so it stays on that line.
        if (mensagem.isEmpty())
            std::printf("GRAVADO\n");
        else
            std::printf("ERRO %s\n", mensagem.simplified().toUtf8().constData());
        std::fflush(stdout);
    }
    // Undoes the set-up in reverse: first the module, then the pointer that others test, then the
    // hook.
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = nullptr;
}

// Two workstations approve two quotes of one group at once: the first commits, the second is
// told the group has an approved quote and writes nothing.
TEST_F(OrcamentoNoBanco, DuasEstacoesAprovamDoMesmoGrupo)
{
    int um = 0, dois = 0, tres = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        // The group of AprovarUmDoGrupoRecusaOsOutros again: um leads, dois and tres are tied to
        // it. This process approves dois, the other one tres.
        um = Gravar(*e, {{1, 10}});
        dois = Gravar(*e, {{1, 20}}, um);
        tres = Gravar(*e, {{1, 30}}, um);
    }
    // Declared outside the hook that starts it, because its end is awaited after the save has
    // returned.
    QProcess outra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child has to reach the very database of this test, so it gets the same connection text.
    env.insert(QStringLiteral("TESSELA_ORCAMENTO_CONEXAO"), GanchosConexao().argumentos().value(0));
    env.insert(QStringLiteral("TESSELA_ORCAMENTO_NUMERO"), QString::number(tres));
    // With the sharding variables inherited, the child might leave its only test to another shard
    // and report success without running it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    outra.setProcessEnvironment(env);

    // Built like the ordinary editor, with the possibility of stopping before the commit.
    auto e = std::make_unique<OrcamentoRetido>(nullptr, QString::fromUtf8("Aprovação"), ModoEdicao);
    e->DefinirTextoDaChave(QString::number(dois));
    e->BuscarRegistroDaChave();
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("desta estação"));
    // this approval has refused the group and holds its transaction while the other starts
    e->AntesDoCommit = [&] {
        // Starts this same program with a filter on the one test that plays the other station.
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OrcamentoEstacaoFilha.AprovaOOrcamento"), QStringLiteral("--gtest_brief=1")});
        // A fatal assertion leaves just this lambda; the save then goes on to its end and the
        // later expectations fail too.
        ASSERT_TRUE(outra.waitForStarted());
        QByteArray lida;
        // Reads until the child says it is about to save, or until 60 seconds pass without output.
        // The text may arrive in pieces, so it is collected.
        while (!lida.contains("PRONTA\n") && outra.waitForReadyRead(60000))
            lida += outra.readAllStandardOutput();
        ASSERT_TRUE(lida.contains("PRONTA\n")) << lida.toStdString() << outra.readAllStandardError().toStdString();
        // long enough for the other save to reach the group
        QThread::msleep(700);
    };
    QString mensagem;
    // The hook runs in the middle of this call; when it returns, the commit releases the child.
    e->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    // Waits for the child before reading the tables, or its outcome might still be missing.
    ASSERT_TRUE(outra.waitForFinished(60000));
    const QByteArray saida = outra.readAllStandardOutput();
    EXPECT_EQ(outra.exitCode(), 0) << saida.toStdString() << outra.readAllStandardError().toStdString();
    // The child's refusal names dois, approved here: it saw the committed state and not the one
    // from before its wait.
    EXPECT_TRUE(saida.contains(QStringLiteral("ERRO O orçamento %1 do mesmo grupo já foi aprovado.").arg(dois).toUtf8()))
        << saida.toStdString();
    const auto situacao = [](int n) { return Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(); };
    EXPECT_EQ(situacao(um), QStringLiteral("R"));
    EXPECT_EQ(situacao(dois), QStringLiteral("A"));
    EXPECT_EQ(situacao(tres), QStringLiteral("R"));
    // Neither the child's remark nor an approval date reached tres; its R was written by this
    // process.
    EXPECT_TRUE(Valor(QStringLiteral("select OBSERVACAO from Orçamento where NUMORC=%1").arg(tres)).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DATAPROV from ORCAM where NUMORC=%1").arg(tres)).isNull());
}

// The sellers' function lookup: a new function is taken and listed after the save; closed by an
// administrator it refuses the next one, for every window opened later; "Editar opções..."
// renames a function in every saved quote and the list follows.
TEST_F(OrcamentoNoBanco, FuncoesDosVendedoresAbertasFechadasERenomeadas)
{
    // Types a function into the lookup of a new seller's row, as the keyboard would. commit()
    // hands the text to the field, and a refused text may leave the row in edit, so it is posted
    // on condition.
    const auto digitarFuncao = [](TEdicaoOrcamento &e, const QString &funcao) {
        e.qryVendedores.append();
        e.qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(7);
        // The new row comes with a function already filled in; it is emptied so that what is read
        // later was typed.
        e.qryVendedores.fieldByName(QStringLiteral("Função")).clear();
        e.edtFuncao->setFocus();
        e.edtFuncao->lineEdit()->selectAll();
        QTest::keyClicks(e.edtFuncao->lineEdit(), funcao);
        e.edtFuncao->Link()->commit();
        if (e.qryVendedores.isEditing())
            e.qryVendedores.post();
    };
    // Reads the lookup's list in its own order. It moves the cursor of qryFuncao.
    const auto listadas = [](TEdicaoOrcamento &e) {
        QStringList l;
        for (e.qryFuncao.first(); !e.qryFuncao.eof(); e.qryFuncao.next())
            l << e.qryFuncao.field(0).asString();
        return l;
    };
    auto e = Editor(QStringLiteral("Atendimento"));
    // Loads the stored settings of the window, among them whether new functions are still
    // accepted.
    e->RestaurarMemorias();
    e->btnIncluirClick();
    Cabecalho(*e);
    Item(*e, 10, 1, 10);
    digitarFuncao(*e, QStringLiteral("Montador"));
    EXPECT_EQ(e->qryVendedores.fieldByName(QStringLiteral("Função")).asString(), QStringLiteral("Montador"));
    // Marks that the list has to be read again; the save does that and takes the mark away.
    EXPECT_TRUE(e->NovaFuncao);
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = e->TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    EXPECT_FALSE(e->NovaFuncao);
    // "Vendedor" comes from the seller's row of the header helper, "Montador" from the one typed.
    EXPECT_EQ(listadas(*e), (QStringList{QStringLiteral("Montador"), QStringLiteral("Vendedor")}));

    // closed: stored for everyone at once
    e->ppmOpcoesCampoPopup();
    // The popup handler sets the menu's state first, so the check mark can be trusted afterwards.
    EXPECT_TRUE(e->opmNaoPermitirMaisOpcoes->isEnabled());
    EXPECT_FALSE(e->opmNaoPermitirMaisOpcoes->isChecked());
    e->opmNaoPermitirMaisOpcoes->trigger();
    EXPECT_TRUE(e->opmNaoPermitirMaisOpcoes->isChecked());
    // The choice is stored the moment it is made, under the name of the window and of the edit,
    // without saving the quote.
    EXPECT_TRUE(Valor(QStringLiteral("select Opções from Opções where Identificador='EdicaoOrcamento'"))
                    .toString()
                    .contains(QStringLiteral("edtFuncao=Não permitir mais opções")));
    // The first window is closed before the next is built, so what the new one knows can come from
    // the database alone.
    e.reset();
    e = Editor(QStringLiteral("Atendimento"));
    e->RestaurarMemorias();
    e->ppmOpcoesCampoPopup();
    EXPECT_TRUE(e->opmNaoPermitirMaisOpcoes->isChecked());
    e->btnIncluirClick();
    Cabecalho(*e);
    // An unknown function is now refused: neither the field nor the mark for a new function takes
    // it.
    digitarFuncao(*e, QStringLiteral("Pintor"));
    EXPECT_NE(e->qryVendedores.fieldByName(QStringLiteral("Função")).asString(), QStringLiteral("Pintor"));
    EXPECT_FALSE(e->NovaFuncao);
    // Functions already in use remain available; the closed list shuts out new ones, not the
    // lookup.
    digitarFuncao(*e, QStringLiteral("Montador"));
    EXPECT_EQ(e->qryVendedores.fieldByName(QStringLiteral("Função")).asString(), QStringLiteral("Montador"));
    // Gives up the quote that was begun. The renaming below concerns the saved one.
    e->DataSetsCancel();

    // renamed in every quote, each value bound; the list read again after OK
    const ui::ModalRunner antes = ui::setModalRunner([](QWidget *janela) {
        // Renames in the dialog as the operator would: finds the current value, types the new one,
        // confirms. The apostrophe in the new name would break a statement put together from text.
        auto *dialogo = qobject_cast<TOpcoesCampoEdicao *>(janela);
        if (!dialogo)
            return int(ui::ModalResult::Cancel);
        EXPECT_TRUE(dialogo->qryOpcoesCampo.locate(QStringLiteral("Valor atual"), QStringLiteral("Montador")));
        dialogo->qryOpcoesCampo.edit();
        dialogo->qryOpcoesCampoAlterarPara->setValue(QStringLiteral("Montador d'Oeste"));
        dialogo->qryOpcoesCampo.post();
        dialogo->btnOKClick();
        return int(ui::ModalResult::Ok);
    });
    e->opmEditarOpcoes->trigger();
    // The previous runner comes back before the results are compared.
    ui::setModalRunner(antes);
    // In SQL text the apostrophe is doubled; the stored value has a single one.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrçamentoVnd where NUMORC=%1 and Função='Montador d''Oeste'").arg(n)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrçamentoVnd where Função='Montador'")).toInt(), 0);
    EXPECT_EQ(listadas(*e), (QStringList{QStringLiteral("Montador d'Oeste"), QStringLiteral("Vendedor")}));
}

// "Cobrança": the position of the party that pays from its receivables and the footer with the
// total overdue; a responsible party typed in shows its own at once.
TEST_F(OrcamentoNoBanco, CobrancaMostraAPosicaoFinanceiraEOTotalEmAtraso)
{
    // The quote is saved before the receivables exist. The figures then come from documents dated
    // relative to the server's today, so the test does not age.
    auto e = Editor(QStringLiteral("Atendimento"));
    const int n = Gravar(*e, {{1, 10}});
    ASSERT_GT(n, 0);
    const QDate hoje = ModuloDados->ObterDataServidor();
    // A date a number of days from today, at midnight, as text for the statements.
    const auto dia = [&](int dias) { return hoje.addDays(dias).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
    // paid in cash; on credit with an overdue first instalment and one not due; on credit, paid 3 days late
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC, DATAPGTO) "
                            "values (811, 'DP', 21, 7, '%1', 100, 100, 'Q', '%1', '%1')").arg(dia(-60)));
    // Document 812 is worth 300 in two parts: 100 overdue for 20 days in the header and 200 due in
    // 10 days as an instalment. 811 was paid on its issue date, 813 three days late, and 814 is a
    // day overdue.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC) "
                            "values (812, 'DP', 22, 7, '%1', 300, 100, 'P', '%2')").arg(dia(-30), dia(-20)));
    Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (812, '%1', 200, 'P')").arg(dia(10)));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC, DATAPGTO) "
                            "values (813, 'DP', 23, 7, '%1', 50, 50, 'Q', '%2', '%3')").arg(dia(-10), dia(-5), dia(-2)));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC) "
                            "values (814, 'DP', 24, 7, '%1', 40.5, 40.5, 'P', '%2')").arg(dia(-3), dia(-1)));
    e->pgcOrcamento->setCurrentWidget(e->tbsCobranca);
    // Finds the edit by object name. A missing one gives a readable marker instead of a null
    // pointer, so the failure names it.
    const auto texto = [&](const char *nome) {
        auto *x = e->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return x ? x->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
    };
    // First sale 811 with 100, last 814 with 40.50, largest 812 with 300. In cash is 811 alone; on
    // credit are 300 + 50 + 40.50 = 390.50. Three were late, 812, 813 and 814; the longest delay
    // is the 20 days of 812, with the 100 of its overdue part.
    const std::pair<const char *, const char *> esperados[] = {
        {"edtValorPrimeiraVenda", "100,00"}, {"edtValorUltimaVenda", "40,50"}, {"edtMaiorVenda", "300,00"},
        {"edtVendasAVista", "1"},            {"edtValorVendasAVista", "100,00"}, {"edtVendasAPrazo", "3"},
        {"edtValorVendasAPrazo", "390,50"}, {"edtAtrasos", "3"},              {"edtMaiorAtraso", "100,00"},
        {"edtDiasMaiorAtraso", "20"},
    };
    for (const auto &[nome, valor] : esperados)
        EXPECT_EQ(texto(nome), QString::fromUtf8(valor)) << nome;
    // Only the date part is compared, the first ten characters.
    EXPECT_EQ(e->PosicaoFinanceira.fieldByName(QStringLiteral("Data maior atraso")).value().toString().left(10), dia(-20).left(10));
    EXPECT_EQ(e->PosicaoFinanceira.fieldByName(QStringLiteral("Data maior Venda")).value().toString().left(10), dia(-30).left(10));
    // 100 of 812 and 40.50 of 814, whichever row is current
    e->qryValoresPendentes.first();
    // 100 + 40.50: the instalment of 200 is not due and stays out. The total must not change with
    // the current row, so it is read on the first and on the last.
    EXPECT_EQ(e->grdValoresPendentes->footerText(4), QStringLiteral("140,50"));
    e->qryValoresPendentes.last();
    EXPECT_EQ(e->grdValoresPendentes->footerText(4), QStringLiteral("140,50"));

    // the responsible party pays: typed in, the page follows it
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (9, 'Responsável Nove')"), false,
                                         &ModuloDados->Geral));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (9)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC) "
                            "values (815, 'DP', 25, 9, '%1', 70, 70, 'P', '%2')").arg(dia(-8), dia(-4)));
    e->TabelaEdicao.edit();
    // Setting the field is enough here; the page is open and reloads by itself for the party that
    // now pays.
    e->TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL")).setValue(9);
    EXPECT_EQ(texto("edtValorPrimeiraVenda"), QStringLiteral("70,00"));
    EXPECT_EQ(texto("edtAtrasos"), QStringLiteral("1"));
    EXPECT_EQ(texto("edtDiasMaiorAtraso"), QStringLiteral("4"));
    // The footer follows as well, to the single document of 70.
    EXPECT_EQ(e->grdValoresPendentes->footerText(4), QStringLiteral("70,00"));
}


// A quote approved at another station while this window had it: the save refuses the items
// this window changed, and a stage that would take the approval back; "Manutenção" may.
TEST_F(OrcamentoNoBanco, AprovadoEmOutraEstacaoNaoRecebeOsItensAlterados)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        // Quantities 1 and 2, so the sum of 3 shows a change, an addition or a deletion of an
        // item.
        n = Gravar(*e, {{1, 10}, {2, 5}});
    }
    ASSERT_GT(n, 0);
    const auto itens = [&] {
        return Valor(QString::fromUtf8("select sum(QTDE) from Orçamentoit where NUMORC=%1").arg(n)).toDouble();
    };
    struct Caso {
        const char *etapa;
        std::function<void(TEdicaoOrcamento &)> mudar;
        bool gravado;
    };
    // The four ways to change the quote: another quantity, a new item, a deleted item, and a
    // remark in the header with the items untouched.
    const auto quantidade = [](TEdicaoOrcamento &e) {
        e.qryItens.first();
        e.qryItens.edit();
        e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(5);
        e.qryItens.post();
    };
    const auto novoItem = [](TEdicaoOrcamento &e) { Item(e, 10, 1, 7); };
    const auto excluido = [](TEdicaoOrcamento &e) {
        e.qryItens.last();
        e.qryItens.remove();
    };
    const auto historico = [](TEdicaoOrcamento &e) {
        e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("revisto"));
    };
    // The remark alone is refused at "Atendimento", whose save would write E over the approval.
    // Maintenance may do both, as a stage of that name or as its mode with an empty stage. The new
    // item with an empty stage is refused, although that window is in maintenance mode too.
    const Caso casos[] = {
        {"Atendimento", quantidade, false}, {"", novoItem, false},       {"Confirmação", excluido, false},
        {"Atendimento", historico, false},  {"Manutenção", quantidade, true}, {"", historico, true},
    };
    for (const Caso &c : casos) {
        // Puts the quote back to E, so that the editor opens it unlocked whatever the round before
        // left.
        Executar(QStringLiteral("update Orçamento set SITORC='E' where NUMORC=%1").arg(n));
        auto e = Editor(QString::fromUtf8(c.etapa), *c.etapa ? ModoEdicao : ModoManutencao);
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        // Fatal: the case makes sense only if the window really read the quote before the
        // approval.
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString(), QStringLiteral("E"));
        // the other station approves it now
        Executar(QStringLiteral("update Orçamento set SITORC='A' where NUMORC=%1").arg(n));
        // Taken per round, because a saved round changes the sum for the ones after it.
        const double antes = itens();
        c.mudar(*e);
        // A follow-up row with confirmed measures is provided where there is none, so the save
        // does not stop at another check.
        if (e->qryORCAM.isEmpty()) {
            e->qryORCAM.append();
            e->qryORCAM.fieldByName(QStringLiteral("CONFMED")).setValue(QStringLiteral("S"));
            e->qryORCAM.post();
        }
        QString mensagem;
        presenter.shown.clear();
        e->GravarRegistro(false, mensagem, nullptr, true);
        // The position in the table is part of the text, since several cases share a stage.
        const std::string caso = std::string(c.etapa) + " / " + std::to_string(&c - casos);
        if (c.gravado) {
            EXPECT_TRUE(mensagem.isEmpty()) << caso << ": " << mensagem.toStdString();
            continue;
        }
        // The expected text comes from the same function the editor uses, with number and stage;
        // sum and situation then prove that nothing was written.
        EXPECT_EQ(mensagem, RecusaDoOrcamentoAprovado(n, QString::fromUtf8(c.etapa))) << caso;
        EXPECT_DOUBLE_EQ(itens(), antes) << caso;
        EXPECT_EQ(Valor(QStringLiteral("select SITORC from Orçamento where NUMORC=%1").arg(n)).toString(), QStringLiteral("A")) << caso;
    }
    // The quantity raised to 5 in maintenance and the untouched 2: the one change that went
    // through.
    EXPECT_DOUBLE_EQ(itens(), 5 + 2);
}


// "Criar novo item a partir do selecionado" leaves a new row with the item's values for the
// operator; a product replaced on an item with equipment warns and goes on.
TEST_F(OrcamentoNoBanco, NovoItemDoSelecionadoEAvisoDosEquipamentos)
{
    // Option 14 is needed only while the window is built, as the link stays visible after it is
    // switched off.
    DefinirPersonalizacaoCliente(14, true);
    auto e = Editor(QStringLiteral("Atendimento"));
    DefinirPersonalizacaoCliente(14, false);
    EXPECT_FALSE(e->lblCriarNovoItem->isHidden());
    const int n = Gravar(*e, {{2, 5}});
    ASSERT_GT(n, 0);
    e->qryItens.first();
    // Works on the current item, the single row of 2 x 5.00.
    e->lblCriarNovoItem->click();
    ASSERT_EQ(e->qryItens.state(), db::DatasetState::Insert);
    EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("NUMREF")).asInteger(), 10);
    EXPECT_DOUBLE_EQ(e->qryItens.fieldByName(QStringLiteral("QTDE")).asFloat(), 2.0);
    EXPECT_DOUBLE_EQ(e->qryItens.fieldByName(QStringLiteral("VALORVENDA")).asFloat(), 5.0);
    // The copy must not take the item's identity along; an empty Id_item makes the save insert a
    // row instead of meeting the first one again.
    EXPECT_TRUE(e->qryItens.fieldByName(QStringLiteral("Id_item")).isNull());
    // the copy counts in the header at once
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).asFloat(), 20.0);
    // Left to the operator in insert, so it is posted here. Until then it already counted: 10 + 10
    // = 20.
    e->qryItens.post();
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from Orçamentoit where NUMORC=%1 and NUMREF=10 and QTDE=2").arg(n)).toInt(), 2);

    // a row without a product gives nothing
    e->qryItens.append();
    // The row in insert has no product, so there is nothing to copy; the click leaves it as it is.
    e->lblCriarNovoItem->click();
    EXPECT_EQ(e->qryItens.state(), db::DatasetState::Insert);
    EXPECT_TRUE(e->qryItens.fieldByName(QStringLiteral("NUMREF")).isNull());
    e->qryItens.cancel();

    const QString aviso = QStringLiteral("Existem equipamentos vinculados a este item. Favor revisar a lista de equipamentos.");
    e->qryItens.first();
    const int comEquipamento = e->qryItens.fieldByName(QStringLiteral("Id_item")).asInteger();
    // Ties a piece of equipment to the first item only; the second serves as the counter-example.
    Executar(QString::fromUtf8("insert into RefEquipamentosPorItemDecor ([IdItemOrçamento], NUMREF, QTDE) values (%1, 10, 1)").arg(comEquipamento));
    for (const auto &[equipado, avisa] : {std::pair{true, true}, std::pair{false, false}}) {
        presenter.shown.clear();
        e->qryItens.first();
        if (!equipado)
            e->qryItens.next();
        e->qryItens.edit();
        // Both products are replaced by 11. The warning belongs to the item with equipment, and
        // the change goes through in either case.
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(11);
        EXPECT_EQ(e->qryItens.fieldByName(QStringLiteral("NUMREF")).asInteger(), 11);
        EXPECT_EQ(presenter.texts().contains(aviso), avisa) << presenter.texts().join(u'|').toStdString();
        // Undoes the exchange, so the second round finds the items as saved.
        e->qryItens.cancel();
    }
}

// "Endereços conferidos" with products to deliver: an incomplete address is refused, except in
// "Manutenção" and on an approved quote, where it warns; "Instalar produtos" shows the installer.
TEST_F(OrcamentoNoBanco, EnderecoConferidoEInstalador)
{
    // Stage, situation and whether an incomplete address stops the operator. The last case has no
    // stage but an approved quote, which is enough for a mere warning.
    struct Caso {
        const char *etapa, *situacao;
        bool recusa;
    } casos[] = {{"Atendimento", "E", true}, {"Confirmação", "E", true}, {"Manutenção", "E", false}, {"", "A", false}};
    const QString recusa = QStringLiteral("O endereço de entrega está incompleto");
    const QString aviso = QStringLiteral("O endereço de entrega está incompleto, favor verificar!");
    for (const Caso &c : casos) {
        const QString etapa = QString::fromUtf8(c.etapa);
        // The empty stage and "Manutenção" open in maintenance mode, without which an approved
        // quote would be locked.
        auto e = Editor(etapa, etapa.isEmpty() || etapa == u"Manutenção" ? ModoManutencao : ModoEdicao);
        e->btnIncluirClick();
        e->TabelaEdicao.fieldByName(QStringLiteral("SITORC")).setValue(QString::fromLatin1(c.situacao));
        // A street alone: the address is begun but not complete.
        e->TabelaEdicao.fieldByName(QStringLiteral("ENDENT")).setValue(QStringLiteral("Rua A"));
        e->qryORCAM.append();
        // The address is examined because something is to be delivered; this must be set before
        // CONF_ENDE.
        e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
        presenter.shown.clear();
        bool recusado = false;
        // The refusal is an exception from setValue. Only EErro is caught, so another kind would
        // end the test as a failure.
        try {
            e->qryORCAM.fieldByName(QStringLiteral("CONF_ENDE")).setValue(QStringLiteral("S"));
        } catch (const EErro &x) {
            recusado = true;
            EXPECT_EQ(QString::fromUtf8(x.what()), recusa);
        }
        EXPECT_EQ(recusado, c.recusa) << c.etapa;
        // The mark stays when there was a warning and is not set when there was a refusal.
        EXPECT_EQ(e->qryORCAM.fieldByName(QStringLiteral("CONF_ENDE")).asString() == u"S", !c.recusa) << c.etapa;
        EXPECT_EQ(presenter.texts().contains(aviso), !c.recusa) << c.etapa;
        if (c.recusa)
            continue;
        // conferred: emptying a part of the address is checked again
        presenter.shown.clear();
        // With the address marked as checked, a later change to one of its parts runs the check
        // again and repeats the warning.
        e->TabelaEdicao.fieldByName(QStringLiteral("BAIRROENT")).setValue(QString());
        EXPECT_TRUE(presenter.texts().contains(aviso)) << c.etapa;
    }

    // the box ticked on an incomplete address is unticked again, with the refusal shown
    {
        auto x = Editor(QStringLiteral("Atendimento"));
        x->btnIncluirClick();
        x->qryORCAM.append();
        x->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
        presenter.shown.clear();
        // Through the box the refusal must not escape as an exception: it is shown as a message
        // and the tick is taken back, so box and field agree.
        x->cbxEnderecoConferido->click();
        EXPECT_FALSE(x->cbxEnderecoConferido->isChecked());
        EXPECT_NE(x->qryORCAM.fieldByName(QStringLiteral("CONF_ENDE")).asString(), QStringLiteral("S"));
        EXPECT_TRUE(presenter.texts().contains(recusa)) << presenter.texts().join(u'|').toStdString();
    }

    // a complete address passes silently, and emptying one part of it is refused
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    // Street, number, district, postal code, city and state are enough for a complete address;
    // complement and telephone are not asked for.
    for (const auto &[campo, valor] : {std::pair{"ENDENT", "Rua A"}, std::pair{"NUMENT", "1"}, std::pair{"BAIRROENT", "Centro"},
                                       std::pair{"CEPENT", "38000000"}, std::pair{"CIDADEENT", "Uberaba"}, std::pair{"ESTADOENT", "MG"}})
        e->TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromLatin1(valor));
    e->qryORCAM.append();
    e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
    presenter.shown.clear();
    e->qryORCAM.fieldByName(QStringLiteral("CONF_ENDE")).setValue(QStringLiteral("S"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'|').toStdString();
    // Throws, and the number 1 returns. A checked address cannot be made incomplete at this stage.
    EXPECT_THROW(e->TabelaEdicao.fieldByName(QStringLiteral("NUMENT")).setValue(QString()), EErro);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMENT")).asString(), QStringLiteral("1"));

    // the installer shows with the box; unticking it on a saved row clears him, on a new one not
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CLASSCAD (NUMCAD, CLASSE) values (7, 'Instalador')"), false,
                                         &ModuloDados->Geral));
    EXPECT_TRUE(e->edtInstalador->isHidden());
    // The row of the follow-up is still new at this point, so ticking and unticking just shows and
    // hides the installer.
    e->cbxInstalar->click();
    EXPECT_FALSE(e->edtInstalador->isHidden());
    e->qryORCAM.fieldByName(QStringLiteral("Instalador")).setValue(7);
    e->cbxInstalar->click();
    EXPECT_TRUE(e->edtInstalador->isHidden());
    // On the new row the installer survives the unticking, although his edit is hidden.
    EXPECT_EQ(e->qryORCAM.fieldByName(QStringLiteral("Instalador")).asInteger(), 7);
    // Posting and opening again turns the same row into an existing one, and from here unticking
    // the box clears the installer.
    e->qryORCAM.post();
    e->qryORCAM.edit();
    e->cbxInstalar->click();
    e->qryORCAM.fieldByName(QStringLiteral("Instalador")).setValue(7);
    e->cbxInstalar->click();
    EXPECT_TRUE(e->qryORCAM.fieldByName(QStringLiteral("Instalador")).isNull());
}

// "Créditos referentes a orçamentos anteriores": the paying party's credits less what instalments
// and quotes took, only while a balance is left.
TEST_F(OrcamentoNoBanco, CreditosDeOrcamentosAnterioresComSaldo)
{
    // Two credits of the customer, 300 and 50, both entered as receivables of type 'Credito'.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC, Tipo, HISTORICO) "
                            "values (9801, 'CR', 1, 7, '2026-01-05', 300, 300, 'Q', '2026-01-05', 'Credito', 'Devolução')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC, Tipo, HISTORICO) "
                            "values (9802, 'CR', 2, 7, '2026-01-06', 50, 50, 'Q', '2026-01-06', 'Credito', 'Gasto')"));
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        // The amounts of both quotes are small; what they took from the credits is written into
        // their headers afterwards.
        n = Gravar(*e, {{1, 10}});
    }
    // one quote took 100 of the first credit and the whole second
    Executar(QString::fromUtf8("update Orçamento set NumintCredito = 9801, ValorCredito = 100 where NUMORC = %1").arg(n));
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        const int outro = Gravar(*e, {{1, 10}});
        // The second credit is taken whole, 50 of 50, so no balance is left and it has to vanish
        // from the list.
        Executar(QString::fromUtf8("update Orçamento set NumintCredito = 9802, ValorCredito = 50 where NUMORC = %1").arg(outro));
    }
    auto e = Editor(QStringLiteral("Atendimento"));
    e->DefinirTextoDaChave(QString::number(n));
    e->BuscarRegistroDaChave();
    // Entering the page fills the list for the party that pays.
    e->pgcOrcamento->setCurrentWidget(e->tbsCobranca);
    db::Dataset &c = e->qryCreditosAnteriores;
    ASSERT_TRUE(c.isActive());
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldByName(QStringLiteral("Interno")).asInteger(), 9801);
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Valor")).asFloat(), 300.0);
    // 300 less the 100 taken by a quote, even though that quote is the one being looked at. Valor
    // keeps the full amount beside it.
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Saldo")).asFloat(), 200.0);
    EXPECT_EQ(c.fieldByName(QStringLiteral("Historico")).asString(), QString::fromUtf8("Devolução"));
}


// "Medidas confirmadas": the current item's measures that its product's group validates must be
// filled; another group's measure is not asked.
TEST_F(OrcamentoNoBanco, MedidasConfirmadasPedemAsDoProdutoDoItem)
{
    Executar(QStringLiteral("alter table Orçamentoit add Altura numeric(15,2)"));
    Executar(QStringLiteral("insert into REF (NUMREF, TIPREF) values (10, 'JAN')"));
    Executar(QStringLiteral("insert into REF (NUMREF, TIPREF) values (11, 'POR')"));
    // The validation asks for Altura above 0 and is of type E, which here refuses the confirmation
    // instead of letting it pass.
    Executar(QString::fromUtf8("insert into [Características] ([idCaracterísticas], Nome, [Orçamento], [CalcPreço], Ordem, [Validação], "
                               "[TipoErroValidação]) values (3, 'Altura', 'Editar', 'N', 1, 'Item.Altura > 0', 'E')"));
    // The measure belongs to group JAN, that is to product 10; product 11 is of group POR.
    Executar(QStringLiteral("insert into CaracGrupo ([idCaracterísticas], Grupo) values (3, 'JAN')"));
    auto e = Editor(QStringLiteral("Confirmação"));
    e->btnIncluirClick();
    // Left in insert for the whole test; the confirmation is checked when the field is set,
    // without a post.
    e->qryORCAM.append();
    for (const auto &[produto, pede] : {std::pair{10, true}, std::pair{11, false}}) {
        e->qryItens.append();
        e->qryItens.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
        // Wrapped because the same step is expected to fail at first and to pass once the measure
        // is filled.
        const auto confirmar = [&] { e->qryORCAM.fieldByName(QStringLiteral("CONFMED")).setValue(QStringLiteral("S")); };
        if (pede) {
            try {
                confirmar();
                // Reached only if no exception came, which would mean the empty measure was
                // accepted.
                ADD_FAILURE() << "a medida vazia passou";
            } catch (const EErro &x) {
                EXPECT_EQ(x.Mensagem(), QString::fromUtf8("A medida 'Altura' não foi informada"));
            }
            EXPECT_NE(e->qryORCAM.fieldByName(QStringLiteral("CONFMED")).asString(), QStringLiteral("S"));
            // Fills what the message asked for; the same confirmation then passes further down.
            e->qryItens.fieldByName(QStringLiteral("Altura")).setValue(2.1);
        }
        EXPECT_NO_THROW(confirmar()) << produto;
        // Takes the confirmation back, so that the next product's turn sets it anew.
        e->qryORCAM.fieldByName(QStringLiteral("CONFMED")).setValue(QStringLiteral("N"));
        e->qryItens.cancel();
    }
}

// Choosing the customer: what its register brings, what a filled quote keeps, and that an
// empty register empties what it replaces; the register's postal code is never looked up.
TEST_F(OrcamentoNoBanco, ClienteEscolhidoTrazOQueOCadastroDa)
{
    // Counts the lookups. The register's postal code comes with its address, so choosing a
    // customer must leave this at 0.
    int consultas = 0;
    // Replaces the postal code service. It answers with an address for each code, so an unwanted
    // lookup would also overwrite fields and be seen.
    database::DefinirFonteDeCEP([&](const QString &, const db::Connection *) -> std::optional<database::DadosDoCEP> {
        ++consultas;
        database::DadosDoCEP d;
        d.logradouro = QStringLiteral("Praça da Sé");
        d.bairro = QStringLiteral("Sé");
        d.cidade = QStringLiteral("São Paulo");
        d.uf = QStringLiteral("SP");
        return d;
    });
    // Executar works on Empresa; the register rows belong to Geral.
    const auto geral = [](const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Geral)) << sql.toStdString(); };
    geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (8, 'Cliente Oito', 'SP')"));
    geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (9, 'Responsável Nove')"));
    geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (10, 'Cliente Vazio', 'MG')"));
    Executar(QString::fromUtf8(
        "insert into CLIENTE (CLIENTE, LIMCREDIT, [Código da Operação], Vendedor, Transportadora, ANOTACOES, [ObservaçãoPadrão], ENDENT, NUMENT, "
        "COMPENT, BAIRROENT, CEPENT, CIDADEENT, FONEENT, ONIBUSENT, REFENT, [Código Fiscal], ContribuinteIPI, Aplicacao, RESPONSAVEL, ENDCOB, "
        "CONTATOCOB) values (8, 5000, 'V08', 8, 30, 'Cliente antigo', 'Entregar pela manhã', 'Rua Oito', '8', 'Casa', 'Vila', '01001000', "
        "'São Paulo', '1133', 'L8', 'Perto', '5102', 'N', 'r', 9, 'Rua de Cobrança do Oito', 'Oito')"));
    // The responsible party of customer 8 has a billing address and a limit of 100 of its own,
    // different from those of customer 8, so the source of each value can be told.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT, ENDCOB, NUMCOB, CONTATOCOB) values (9, 100, 'Rua do Responsável', '9', 'Ana')"));
    // Customer 10 has nearly nothing registered, which shows what an empty register clears.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT, ContribuinteIPI) values (10, 100, 'S')"));
    // The map names the fields to check and not the whole row; a null value means that the field
    // must end up empty.
    struct Caso {
        const char *nome;
        bool preenchido;   // operation, fiscal code, seller, responsible and the texts typed before
        int cliente;
        std::map<QString, QVariant> esperado;   // null: replaced by nothing
        int vendedor;
        bool naoContribuinte;
        QChar aplicacao;
    };
    const QVariant nulo;
    // A new quote takes everything, with the billing address from responsible party 9. A filled
    // one keeps operation, fiscal code, seller and responsible party 7; that party has no billing
    // address, so the old one is cleared. From the empty register the remarks, carrier and address
    // are cleared, but the state MG still arrives. REFENT stays as typed in the three cases.
    const Caso casos[] = {
        {"novo orçamento", false, 8,
         {{"OPERACAO", "V08"}, {"CODFIS", "5102"}, {"OBSERVACAO", "Cliente antigo"}, {"OBSERVACOES", "Entregar pela manhã"},
          {"Transportadora", 30}, {"ENDENT", "Rua Oito"}, {"NUMENT", "8"}, {"COMPENT", "Casa"}, {"BAIRROENT", "Vila"}, {"ONIBUSENT", "L8"},
          {"CEPENT", "01001000"}, {"CIDADEENT", "São Paulo"}, {"FONEENT", "1133"}, {"ESTADOENT", "SP"}, {"REFENT", "Ponto antigo"},
          {"ObservacaoEntrega", "Portão azul"}, {"RESPONSAVEL", 9}, {"ENDCOB", "Rua do Responsável"}, {"NUMCOB", "9"}, {"CONTATOCOB", "Ana"},
          {"Liberado", "S"}},
         8, true, u'R'},
        {"orçamento já preenchido", true, 8,
         {{"OPERACAO", "V1"}, {"CODFIS", "6102"}, {"OBSERVACAO", "Cliente antigo"}, {"Transportadora", 30}, {"ENDENT", "Rua Oito"},
          {"ESTADOENT", "SP"}, {"RESPONSAVEL", 7}, {"ENDCOB", nulo}, {"CONTATOCOB", nulo}},
         7, true, u'R'},
        {"cadastro vazio", true, 10,
         {{"OPERACAO", "V1"}, {"OBSERVACAO", nulo}, {"OBSERVACOES", nulo}, {"Transportadora", nulo}, {"ENDENT", nulo}, {"NUMENT", nulo},
          {"CEPENT", nulo}, {"CIDADEENT", nulo}, {"ESTADOENT", "MG"}, {"REFENT", "Ponto antigo"}, {"RESPONSAVEL", 7}, {"ENDCOB", nulo}},
         7, false, u'C'},
    };
    for (const Caso &c : casos) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        db::Dataset &t = e->TabelaEdicao;
        // Typed in all cases before the customer; the register of 8 has another REFENT, "Perto",
        // which must not replace it.
        for (const auto &[campo, valor] : {std::pair{"REFENT", "Ponto antigo"}, std::pair{"ObservacaoEntrega", "Portão azul"}})
            t.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromUtf8(valor));
        if (c.preenchido) {
            for (const auto &[campo, valor] : {std::pair{"OPERACAO", "V1"}, std::pair{"CODFIS", "6102"}, std::pair{"OBSERVACAO", "Antes"},
                                               std::pair{"OBSERVACOES", "Antes"}, std::pair{"ENDENT", "Rua Velha"}, std::pair{"NUMENT", "1"},
                                               std::pair{"CEPENT", "99999999"}, std::pair{"CIDADEENT", "Outra"}, std::pair{"ENDCOB", "Rua Velha"}})
                t.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromUtf8(valor));
            t.fieldByName(QStringLiteral("Transportadora")).setValue(5);
            t.fieldByName(QStringLiteral("RESPONSAVEL")).setValue(7);
            e->qryVendedores.append();
            e->qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(7);
            e->qryVendedores.post();
        }
        // Set to N so that the S expected after the choice comes from choosing the customer.
        t.fieldByName(QStringLiteral("Liberado")).setValue(QStringLiteral("N"));
        // Both counters start here: filling the quote above typed a postal code, which may itself
        // have asked for an address.
        consultas = 0;
        presenter.shown.clear();
        t.fieldByName(QStringLiteral("CLIENTE")).setValue(c.cliente);
        EXPECT_EQ(consultas, 0) << c.nome;
        EXPECT_TRUE(presenter.texts().isEmpty()) << c.nome << presenter.texts().join(u'|').toStdString();
        for (const auto &[campo, valor] : c.esperado) {
            const QVariant atual = t.fieldByName(campo).value();
            // Empty text and NULL are accepted alike as "replaced by nothing".
            if (valor.isNull())
                EXPECT_TRUE(atual.isNull() || atual.toString().isEmpty()) << c.nome << " " << campo.toStdString() << " = " << atual.toString().toStdString();
            else
                EXPECT_EQ(atual.toString(), valor.toString()) << c.nome << " " << campo.toStdString();
        }
        // One seller in every case: the register's is added on a new quote, and not added beside
        // the one already chosen.
        ASSERT_EQ(e->qryVendedores.recordCount(), 1) << c.nome;
        e->qryVendedores.first();
        EXPECT_EQ(e->qryVendedores.fieldByName(QStringLiteral("Vendedor")).asInteger(), c.vendedor) << c.nome;
        EXPECT_EQ(e->ContextoFiscal().ClienteNaoContribuinteIPI, c.naoContribuinte) << c.nome;
        // The fiscal context has been renewed with the customer: its state is the delivery state
        // just brought. An unset Aplicacao counts as C, and the small r of customer 8 as R.
        EXPECT_EQ(e->ContextoFiscal().EstadoDoCliente, t.fieldByName(QStringLiteral("ESTADOENT")).asString()) << c.nome;
        EXPECT_EQ(e->ContextoFiscal().AplicacaoDoCliente, c.aplicacao) << c.nome;
        if (c.preenchido)
            continue;
        // the paying party's credit left, and the same code typed by the operator is looked up
        EXPECT_EQ(e->edtLimCredit->text(), QStringLiteral("100,00"));
        // The limit shown before is the 100 of the paying party, not the 5000 of customer 8. The
        // code typed next equals the one already there, yet typing it does look it up.
        presenter.answers = {ui::ModalResult::No};
        t.fieldByName(QStringLiteral("CEPENT")).setValue(QStringLiteral("01001000"));
        // One lookup, and because the street is filled, one question. No keeps "Rua Oito".
        EXPECT_EQ(consultas, 1);
        EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?")});
        EXPECT_EQ(t.fieldByName(QStringLiteral("ENDENT")).asString(), QStringLiteral("Rua Oito"));
    }
}

// The overdue customers' window where the company manages them: shown, and the customer kept.
TEST_F(OrcamentoNoBanco, ClienteEmAtrasoMostraAJanelaENaoRecusa)
{
    // A document of customer 7 thirty days overdue, enough for the window to have something to
    // show.
    const QDate hoje = ModuloDados->ObterDataServidor();
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC) "
                            "values (9601, 'DP', 1, 7, '%1', 90, 90, 'P', '%1')")
                 .arg(hoje.addDays(-30).toString(Qt::ISODate)));
    QStringList janelas;
    // Records the name of each window opened and accepts it.
    ui::ScopedModalRunner modal([&](QWidget *w) {
        janelas << w->objectName();
        return int(QDialog::Accepted);
    });
    for (const auto &[gerenciar, mostra] : {std::pair{"N", false}, std::pair{"S", true}}) {
        // The company's parameter decides whether overdue customers are managed; the document is
        // the same in both rounds.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("GerenciarClientesEmAtraso", gerenciar));
        janelas.clear();
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        EXPECT_EQ(janelas.contains(QStringLiteral("ConsultaClientesEmAtraso")), mostra) << gerenciar;
        // The window informs and does not refuse: customer and release stay in either round.
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 7);
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("Liberado")).asString(), QStringLiteral("S"));
    }
}

// The agreement as the hint of the customer's boxes and of the discount; a new quote takes its
// discount on the items.
TEST_F(OrcamentoNoBanco, ConvenioNaDicaEODescontoDoOrcamentoNovo)
{
    // The name has spaces around it, which the hint below shows without them; the remark is
    // appended after the discount.
    Executar(QString::fromUtf8("insert into [Convênio] ([Número], Nome, [Observações], Desconto) values (3, ' Amigos ', 'Sócios do clube', 5)"));
    Executar(QString::fromUtf8("insert into [Convênio] ([Número], Nome, Desconto) values (4, 'Vizinhos', 2.5)"));
    for (int n : {11, 12})
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Conveniado')").arg(n), false,
                                             &ModuloDados->Geral));
    Executar(QString::fromUtf8("insert into CLIENTE (CLIENTE, LIMCREDIT, [Convênio]) values (11, 100000, 3)"));
    Executar(QString::fromUtf8("insert into CLIENTE (CLIENTE, LIMCREDIT, [Convênio]) values (12, 100000, 4)"));
    // Customer 7 has no agreement: empty hint, no discount. The discounts are amounts: 5 % of 200
    // is 10 and 2.5 % is 5.
    const struct {
        int cliente;
        const char *dica;
        double desconto;
    } casos[] = {{7, "", 0}, {11, "Convênio nº 3 - Amigos - Desconto: 5% Sócios do clube", 10}, {12, "Convênio nº 4 - Vizinhos - Desconto: 2,5%", 5}};
    for (const auto &c : casos) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        // 2 x 100 = 200, entered before the customer so that the discount has items to be taken
        // from.
        Item(*e, 10, 2, 100);
        e->TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(c.cliente);
        // Three controls show the same hint, the customer's two boxes and the discount.
        for (QWidget *w : {static_cast<QWidget *>(e->cbxCliente), static_cast<QWidget *>(e->edtCliente), static_cast<QWidget *>(e->edtDesconto)})
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.dica)) << c.cliente << " " << w->objectName().toStdString();
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("DESCONTO")).asFloat(), c.desconto) << c.cliente;
        // The amount to receive follows the discount without a further step, for example 200 - 10
        // = 190.
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 200 - c.desconto) << c.cliente;
    }
}

// The delivery region's fee: its code's, else the default fee; a code typed takes the table's
// spelling and one the table lacks is refused; no delivery, no fee and no region; the freight
// follows the fee, and the amount to receive the freight.
TEST_F(OrcamentoNoBanco, TaxaDaRegiaoDeEntregaViraOFrete)
{
    Executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('CENTRO', 'Centro', 25.5)"));
    // One code in capitals and one in small letters, so taking the table's spelling cannot be
    // mistaken for a change to capitals.
    Executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('norte', 'Norte', 40)"));
    Executar(QStringLiteral("insert into PARAMPI (FretePadrao) values (15)"));
    // taxa is the fee, semRegiao whether the region ends up empty, guardada the spelling kept. An
    // unset ENTREGAR still charges the region's 25.5; only N removes both. "centro" is found and
    // stored as CENTRO, and no region means the standard 15.
    const struct {
        const char *entregar, *regiao;
        double taxa;
        bool semRegiao;
        const char *guardada;
    } casos[] = {{"S", "CENTRO", 25.5, false, "CENTRO"}, {"S", "norte", 40, false, "norte"}, {"S", "centro", 25.5, false, "CENTRO"},
                 {"S", "", 15, false, ""},               {"", "CENTRO", 25.5, false, "CENTRO"}, {"N", "CENTRO", 0, true, ""}};
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Item(*e, 10, 1, 100);
    e->qryORCAM.append();
    for (const auto &c : casos) {
        // Returns to a delivery first, as the case before may have ended with N, which clears the
        // region.
        e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
        e->qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).setValue(QString::fromLatin1(c.regiao));
        // The case's own value comes last, so N meets a region that is already filled and has to
        // remove it.
        e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QString::fromLatin1(c.entregar));
        const std::string caso = std::string(c.entregar) + "/" + c.regiao;
        EXPECT_DOUBLE_EQ(e->qryORCAM.fieldByName(QStringLiteral("TXINSTALA")).asFloat(), c.taxa) << caso;
        // The fee is passed on twice: from the follow-up row to the header's freight, and from
        // there into 100 + fee to receive.
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).asFloat(), c.taxa) << caso;
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 100 + c.taxa) << caso;
        EXPECT_EQ(e->qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).isNull(), c.semRegiao) << caso;
        EXPECT_EQ(e->qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).asString(), QString::fromLatin1(c.guardada)) << caso;
    }
    e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
    // A valid region with fee 40 is set, then the unknown SUL is refused; the freight must still
    // be 40 afterwards.
    e->qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).setValue(QStringLiteral("norte"));
    EXPECT_THROW(e->qryORCAM.fieldByName(QStringLiteral("REGIAOENTREGA")).setValue(QStringLiteral("SUL")), EErro);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FRETE")).asFloat(), 40);
}

// The delivery postal code typed: an empty street takes the lookup's address at once, a filled
// one on Yes only; a code without address and a failed lookup say nothing, and then the
// conferred address is checked as it stands.
TEST_F(OrcamentoNoBanco, CEPDaEntregaBuscaOEndereco)
{
    // Lets the same source fail on demand, so that a failed lookup and an unknown code can be told
    // apart.
    bool falha = false;
    // Answers for a single code. An unknown one gives nullopt, a breakdown an exception; the
    // editor treats both alike.
    database::DefinirFonteDeCEP([&](const QString &cep, const db::Connection *) -> std::optional<database::DadosDoCEP> {
        if (falha)
            throw db::Error(QStringLiteral("serviço fora do ar"));
        if (cep != u"30110000")
            return std::nullopt;
        database::DadosDoCEP d;
        d.logradouro = QStringLiteral("Avenida Afonso Pena com um nome de rua bem mais longo que a coluna");
        d.bairro = QStringLiteral("Centro");
        d.cidade = QStringLiteral("Belo Horizonte");
        d.uf = QStringLiteral("MG");
        return d;
    });
    const QString pergunta = QString::fromUtf8("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?");
    // The street is cut to 45 characters, the length that ends up in the field.
    const QString longa = QStringLiteral("Avenida Afonso Pena com um nome de rua bem mais longo que a coluna").left(45);
    // A null ruaDepois stands for the street of the lookup, cut as above; pergunta tells whether
    // the question has to appear.
    const struct {
        const char *nome, *rua, *cep;
        bool falha;
        ui::ModalResult resposta;
        bool pergunta;
        const char *ruaDepois, *cidadeDepois;
    } casos[] = {
        {"rua vazia", "", "30110000", false, ui::ModalResult::None, false, nullptr, "Belo Horizonte"},
        {"rua preenchida, Sim", "Rua Velha", "30110000", false, ui::ModalResult::Yes, true, nullptr, "Belo Horizonte"},
        {"rua preenchida, Não", "Rua Velha", "30110000", false, ui::ModalResult::No, true, "Rua Velha", "Antiga"},
        {"CEP sem endereço", "Rua Velha", "00000000", false, ui::ModalResult::None, false, "Rua Velha", "Antiga"},
        {"consulta falhou", "Rua Velha", "30110000", true, ui::ModalResult::None, false, "Rua Velha", "Antiga"},
    };
    for (const auto &c : casos) {
        auto e = Editor(QStringLiteral("Atendimento"));
        e->btnIncluirClick();
        db::Dataset &t = e->TabelaEdicao;
        if (*c.rua)
            t.fieldByName(QStringLiteral("ENDENT")).setValue(QString::fromUtf8(c.rua));
        // A city is there even when the street is empty: the street alone decides whether to ask.
        t.fieldByName(QStringLiteral("CIDADEENT")).setValue(QStringLiteral("Antiga"));
        t.fieldByName(QStringLiteral("NUMENT")).setValue(QStringLiteral("100"));
        falha = c.falha;
        presenter.shown.clear();
        // The queued answer is used only in the cases that ask.
        presenter.answers = {c.resposta};
        // Even with the service down the code is accepted and kept; the operator is not stopped by
        // the lookup.
        EXPECT_NO_THROW(t.fieldByName(QStringLiteral("CEPENT")).setValue(QString::fromLatin1(c.cep))) << c.nome;
        EXPECT_EQ(t.fieldByName(QStringLiteral("CEPENT")).asString(), QString::fromLatin1(c.cep)) << c.nome;
        EXPECT_EQ(presenter.texts(), c.pergunta ? QStringList{pergunta} : QStringList{}) << c.nome;
        EXPECT_EQ(t.fieldByName(QStringLiteral("ENDENT")).asString(), c.ruaDepois ? QString::fromUtf8(c.ruaDepois) : longa) << c.nome;
        EXPECT_EQ(t.fieldByName(QStringLiteral("CIDADEENT")).asString(), QString::fromUtf8(c.cidadeDepois)) << c.nome;
        // number and the others untouched
        EXPECT_EQ(t.fieldByName(QStringLiteral("NUMENT")).asString(), QStringLiteral("100")) << c.nome;
        if (!c.ruaDepois)
            EXPECT_EQ(t.fieldByName(QStringLiteral("ESTADOENT")).asString(), QStringLiteral("MG")) << c.nome;
    }
    // conferred and incomplete: the code without address is refused by the address check
    falha = false;
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    e->TabelaEdicao.fieldByName(QStringLiteral("ENDENT")).setValue(QStringLiteral("Rua Velha"));
    e->qryORCAM.append();
    // Marked as checked before ENTREGAR is set. In the other order the incomplete address would
    // already be refused here.
    e->qryORCAM.fieldByName(QStringLiteral("CONF_ENDE")).setValue(QStringLiteral("S"));
    e->qryORCAM.fieldByName(QStringLiteral("ENTREGAR")).setValue(QStringLiteral("S"));
    EXPECT_THROW(e->TabelaEdicao.fieldByName(QStringLiteral("CEPENT")).setValue(QStringLiteral("00000000")), EErro);
    // The code itself is taken back with the refusal, as happens with the other parts of a checked
    // address.
    EXPECT_TRUE(e->TabelaEdicao.fieldByName(QStringLiteral("CEPENT")).isNull());
}

// The delivery city lookup lists the delivery state's cities.
TEST_F(OrcamentoNoBanco, CidadesDoEstadoDaEntrega)
{
    // Two cities in MG and one in SP, in the table of Geral that the lookup reads.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", UF, Cidade) values "
                                                           "(3106200, 'MG', 'Belo Horizonte'), (3170107, 'MG', 'Uberaba'), "
                                                           "(3550308, 'SP', 'São Paulo')"),
                                         false, &ModuloDados->Geral));
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    for (const auto &[uf, cidades] : {std::pair{"MG", QStringList{"Belo Horizonte", "Uberaba"}}, std::pair{"SP", QStringList{"São Paulo"}}}) {
        e->TabelaEdicao.fieldByName(QStringLiteral("ESTADOENT")).setValue(QString::fromLatin1(uf));
        // The list is loaded on entering the edit, so it is asked for after the state has been set
        // and again after it changed.
        e->edtCidadeentEnter();
        QStringList lidas;
        for (e->qryMunicipios.first(); !e->qryMunicipios.eof(); e->qryMunicipios.next())
            lidas << e->qryMunicipios.field(0).asString();
        // Compared in order: the cities come by name, which here is also the order of insertion.
        EXPECT_EQ(lidas, cidades) << uf;
    }
}

// The quote's term from its products' lines, and the days "Base vc." moves the due dates by.
TEST(EtapasOrcamento, PrazoDasLinhasEDeslocamentoDaBase)
{
    // The rule is the largest term, held between 0 and 90: {30, 120, null} gives 90, {30, 45}
    // gives 45, 91 is cut to 90 and -5 raised to 0. Null terms are passed over, and an empty list
    // gives 0.
    const struct {
        QList<QVariant> prazos;
        int prazo;
    } linhas[] = {
        {{30, 120, QVariant()}, 90}, {{30, 45}, 45}, {{QVariant()}, 0}, {{}, 0}, {{90}, 90}, {{91}, 90}, {{-5}, 0},
    };
    for (const auto &c : linhas)
        EXPECT_EQ(PrazoDasLinhasDeProduto(c.prazos), c.prazo) << c.prazos.size();
    // Ticking the box (base 2) moves the due dates forward by the term, 20 days; unticking it
    // (base 1) moves them back by the same 20. Where emissao is false, or the term is 0, nothing
    // moves.
    const struct {
        const char *base;
        bool emissao;
        int prazo, dias;
    } bases[] = {
        {"2", true, 20, 20}, {"1", true, 20, -20}, {"2", false, 20, 0}, {"2", true, 0, 0}, {"1", true, 0, 0},
    };
    for (const auto &c : bases)
        EXPECT_EQ(DeslocamentoDaBaseDosVencimentos(QString::fromLatin1(c.base), c.emissao, c.prazo), c.dias)
            << c.base << ' ' << c.emissao << ' ' << c.prazo;
}

// Leaving the items' grid with installation option 31 gives the quote the largest average term
// of its products' lines, at most 90 days, and the delivery date that many days after the issue;
// "Gerar Remessa" is offered while an item carries an auxiliary product.
TEST_F(OrcamentoNoBanco, SairDaGradeTrazOPrazoDasLinhasDosProdutos)
{
    // The products lead to their lines: 10 to 30 days, 11 to 120, 13 to a line without a term, and
    // 12 to no line at all.
    Executar(QStringLiteral("insert into LinhaDecor (idLinhaDecor, PrazoMedio) values (1, 30), (2, 120), (3, null)"));
    Executar(QStringLiteral("insert into REF (NUMREF, linha) values (10, 1), (11, 2), (12, null), (13, 3)"));
    // The term typed is 5, so 5 after leaving means "untouched": in maintenance, in viewing,
    // without option 31 and on an approved quote. The 0 of the second case is a result and
    // replaces the 5. Products 10, 11 and 12 give 120 at most, cut to 90.
    const struct Caso {
        const char *etapa;
        bool opcao31;
        std::vector<int> produtos;
        int prazo;   // the term after leaving the grid; 5 is the one typed
        bool aprovado = false;
        bool auxiliar = false;
    } casos[] = {
        {"Atendimento", true, {10, 11, 12}, 90, false, true},
        {"Atendimento", true, {12}, 0},
        {"Atendimento", true, {10, 13}, 30},
        {"", true, {10}, 30},
        {"Confirmação", true, {11, 10}, 90},
        {"Manutenção", true, {11}, 5},
        {"Visualização", true, {11}, 5},
        {"Atendimento", false, {11}, 5},
        {"Atendimento", true, {11}, 5, true, true},
    };
    for (const Caso &c : casos) {
        const std::string nome = std::string(c.etapa) + " / " + std::to_string(&c - casos);
        DefinirPersonalizacaoCliente(31, c.opcao31);
        auto e = Editor(QString::fromUtf8(c.etapa));
        e->btnIncluirClick();
        Cabecalho(*e);
        // Typed before the items so that a real value stands there to be replaced.
        e->TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).setValue(5);
        for (int produto : c.produtos)
            Item(*e, produto, 1, 10);
        // One item with an auxiliary product is enough to offer the shipment; it is the last one,
        // so the search must not stop at the first row.
        if (c.auxiliar) {
            e->qryItens.last();
            e->qryItens.edit();
            e->qryItens.fieldByName(QStringLiteral("ProdutoAuxiliar")).setValue(99);
            e->qryItens.post();
        }
        if (c.aprovado)
            e->TabelaEdicao.fieldByName(QStringLiteral("SITORC")).setValue(SituacaoAprovado);
        // Calls the handler of leaving the grid directly; the real change of focus is tried once
        // at the end.
        e->dbgItensExit();
        DefinirPersonalizacaoCliente(31, false);
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).asInteger(), c.prazo) << nome;
        const QDate emissao = e->TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
        // Holds also where the term was left alone: the delivery is then 5 days after the issue.
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("Entrega")).value().toDate(), emissao.addDays(c.prazo)) << nome;
        // The approved case carries an auxiliary product too, but its box is not examined here.
        if (!c.aprovado) {
            EXPECT_EQ(e->chkGerarRemessa->isEnabled(), c.auxiliar) << nome;
            EXPECT_EQ(e->chkGerarRemessa->font().bold(), c.auxiliar) << nome;
        }
    }

    // the road: the focus leaves the grid for another box of the window
    DefinirPersonalizacaoCliente(31, true);
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    Item(*e, 11, 1, 10);
    // A change of focus reaches the handlers only in an active window, which is awaited before the
    // grid gets the focus.
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    e->grdItens->setFocus();
    // Leaving the grid for another edit runs the same rule: the 120 of product 11 becomes 90.
    e->edtObservacao->setFocus();
    DefinirPersonalizacaoCliente(31, false);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).asInteger(), 90);
}

// F1 on the items' product, with installation option 31, lists the active products and gives
// the item the one chosen, in the cell being typed or on the row; a search given up, or without
// the option, changes nothing.
TEST_F(OrcamentoNoBanco, F1NoProdutoDoItemLocalizaOProduto)
{
    Executar(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('01', 'Tintas')"));
    // 41 and 42 are active, the latter with an empty Inativo, which counts as active. 43 is
    // inactive and must not be listed.
    Executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, TIPREF, Medida, Valorserv, Inativo) values "
                            "(41, 'LIXA', 'Lixa', '01', '10x20', 12.5, 'N'), (42, 'TINTA', 'Tinta', '01', '18L', 99, null), "
                            "(43, 'VELHA', 'Velha', '01', null, 1, 'S')"));
    DefinirPersonalizacaoCliente(31, true);
    auto e = Editor(QStringLiteral("Atendimento"));
    e->show();
    e->btnIncluirClick();
    Cabecalho(*e);
    Item(*e, 41, 1, 10);
    // Found by field name; the steps below use this column and its right-hand neighbour.
    int coluna = -1;
    for (int c = 0; c < e->grdItens->model()->columnCount() && coluna < 0; ++c)
        if (db::Field *f = e->grdItens->fieldAtColumn(c); f && f->fieldName() == u"NUMREF")
            coluna = c;
    ASSERT_GE(coluna, 0);
    int vezes = 0, escolha = 0;
    QString titulo;
    QStringList colunas;
    QList<int> listados;
    QWidget *janela = nullptr;
    // Notes what the search window shows and then chooses the product in escolha, or gives up when
    // it is 0. The counter vezes tells whether a key press opened the search at all.
    ui::ScopedModalRunner escolher([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabelaEmGrid *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        ++vezes;
        // The search window is built once and used again; from the second time on the pointer must
        // be the same.
        EXPECT_TRUE(!janela || janela == d);
        janela = d;
        titulo = d->windowTitle();
        colunas = d->Frame->qryEdicao.fieldNames();
        listados.clear();
        for (d->Frame->qryEdicao.first(); !d->Frame->qryEdicao.eof(); d->Frame->qryEdicao.next())
            listados << d->Frame->qryEdicao.fieldByName(QStringLiteral("Produto")).asInteger();
        if (!escolha)
            return int(ui::ModalResult::Cancel);
        EXPECT_TRUE(d->Frame->qryEdicao.locate(QStringLiteral("Produto"), escolha));
        return int(ui::ModalResult::Ok);
    });
    const auto produto = [&] { return e->qryItens.fieldByName(QStringLiteral("NUMREF")).asInteger(); };

    // on the row
    escolha = 42;
    // The column has to be selected, because F1 is the product search on this column alone.
    e->grdItens->setSelectedIndex(coluna);
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(titulo, QString::fromUtf8("Orçamento: Edição: Localizar"));
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Produto"), QString::fromUtf8("Código"), QString::fromUtf8("Preço"),
                                    QString::fromUtf8("Descrição"), QStringLiteral("Medida"), QStringLiteral("Tipo"),
                                    QStringLiteral("Inativo")}));
    EXPECT_EQ(listados, (QList<int>{41, 42}));
    EXPECT_EQ(produto(), 42);
    // After a choice the cursor goes on to the next column, as after typing the product.
    EXPECT_EQ(e->grdItens->selectedIndex(), coluna + 1);
    e->qryItens.post();

    // in the cell being typed
    escolha = 41;
    // The second road: the cell is open and the key reaches its editor instead of the grid.
    e->grdItens->setSelectedIndex(coluna);
    const QModelIndex celula = e->grdItens->currentIndex();
    e->grdItens->edit(celula);
    // Fatal when no editor is there, since the key is sent to it next.
    auto *editor = qobject_cast<QLineEdit *>(e->grdItens->indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(produto(), 41);

    // with a help page for the window, F1 on the product is still the search; elsewhere the help
    QTemporaryDir ajuda;
    {
        QFile pagina(ajuda.filePath(QStringLiteral("EdicaoOrcamento.htm")));
        ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body>Ajuda do orçamento</body></html>");
    }
    // Returns the places used before, which are put back at the end of this part.
    const QStringList locais = DefinirLocaisDaAjuda({ajuda.path()});
    InstalarAjudaDaTela();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    e->grdItens->setFocus();
    // Gives up the search on purpose: the counter goes to 3 while the product stays.
    escolha = 0;
    e->grdItens->setSelectedIndex(coluna);
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 3);
    EXPECT_EQ(JanelaDeAjuda(), nullptr);
    // One column further the same key opens the help and the counter does not move.
    e->grdItens->setSelectedIndex(coluna + 1);
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 3);
    EXPECT_NE(JanelaDeAjuda(), nullptr);
    // The help window is closed before its places are restored, while the temporary folder still
    // exists.
    DescarregarAjudaHtml();
    DefinirLocaisDaAjuda(locais);

    // given up, and another column
    escolha = 0;
    e->grdItens->setSelectedIndex(coluna);
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 4);
    EXPECT_EQ(produto(), 41);
    // A choice is ready this time, so an unwanted search on this column would change the product
    // and be noticed.
    e->grdItens->setSelectedIndex(coluna + 1);
    escolha = 42;
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 4);

    // without the option
    DefinirPersonalizacaoCliente(31, false);
    // Back on the product's column with the option off: no search, the product stays and no
    // message appears.
    e->grdItens->setSelectedIndex(coluna);
    QTest::keyClick(e->grdItens, Qt::Key_F1);
    EXPECT_EQ(vezes, 4);
    EXPECT_EQ(produto(), 41);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// The issue date, the term and the delivery date follow each other; the due dates move with the
// one they count from, and "Base vc." moves them by the term.
TEST_F(OrcamentoNoBanco, DatasPrazoEBaseDosVencimentos)
{
    {
        // what a new quote's issue date brings is no change of it
        auto e = Editor(QString());
        // A new quote fills its own dates; if that counted as a change, leaving an untouched quote
        // would ask to save it.
        e->btnIncluirClick();
        EXPECT_FALSE(e->RegistroModificado());
    }
    auto e = Editor(QStringLiteral("Atendimento"));
    e->btnIncluirClick();
    Cabecalho(*e);
    db::Dataset &t = e->TabelaEdicao;
    const auto data = [&](const char *campo) { return t.fieldByName(QString::fromLatin1(campo)).value().toDate(); };
    // The first issue date, the fixed point from which all the days below are counted even after
    // the issue date has moved.
    const QDate emissao = data("DATAEMI");
    // Base 1, the issue date, is the default and shows as an unticked box.
    EXPECT_EQ(t.fieldByName(QStringLiteral("BASEVENC")).asString(), QStringLiteral("1"));
    EXPECT_FALSE(e->chkBaseVencimentos->isChecked());
    EXPECT_EQ(e->chkBaseVencimentos->text(), QStringLiteral("&Base vc."));
    EXPECT_EQ(e->chkBaseVencimentos->toolTip(), QStringLiteral("Base dos vencimentos"));
    // the term typed shows the delivery date; the date typed gives the term
    e->edtPrazoEntregaEnter();
    // Enter and Exit are called around the change in the order of the focus. The enter handler
    // comes first so that the exit one can tell the new term from the old.
    t.fieldByName(QStringLiteral("PRAZOENTREGA")).setValue(20);
    e->edtPrazoEntregaExit();
    EXPECT_EQ(data("Entrega"), emissao.addDays(20));
    Item(*e, 10, 3, 100);
    e->DesabilitarAgregados();
    // Three instalments of 100 at 0, 30 and 60 days, typed with the handlers off so that they are
    // not shared out again.
    t.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
    t.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(emissao, QTime()));
    for (int i = 1; i <= 2; ++i) {
        e->qryParcelas.append();
        e->qryParcelas.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(emissao.addDays(30 * i), QTime()));
        e->qryParcelas.post();
    }
    e->ReabilitarAgregados(true);
    // Days from the first issue date, the header's instalment first and then the rows.
    const auto vencimentos = [&] {
        QList<int> dias{int(emissao.daysTo(data("DATAVENC")))};
        for (e->qryParcelas.first(); !e->qryParcelas.eof(); e->qryParcelas.next())
            dias << int(emissao.daysTo(e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).value().toDate()));
        return dias;
    };
    ASSERT_EQ(vencimentos(), (QList<int>{0, 30, 60}));
    // Moves the issue date by a number of days from where it is now, so two calls of 5 add up to
    // 10.
    const auto emitir = [&](int dias) {
        e->edtDataEmiEnter();
        t.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(data("DATAEMI").addDays(dias), QTime()));
        e->edtDataEmiExit();
    };
    const auto prazo = [&](int dias) {
        e->edtPrazoEntregaEnter();
        t.fieldByName(QStringLiteral("PRAZOENTREGA")).setValue(dias);
        e->edtPrazoEntregaExit();
    };
    // The steps build on one another. Ticking adds the term of 20; the term from 20 to 30 adds 10.
    // Issue + 5 moves the delivery to 35 and leaves the due dates. Unticking takes 30 off. The
    // term of 40 then moves only the delivery, 5 + 40 = 45, and issue + 5 moves both, to 5, 35, 65
    // and 10 + 40 = 50.
    const struct {
        const char *passo;
        std::function<void()> fazer;
        QList<int> vencimentos;
        int entrega;   // days after the first issue date
    } passos[] = {
        {"Base vc. ticked", [&] { e->chkBaseVencimentos->click(); }, {20, 50, 80}, 20},
        {"term 20 to 30", [&] { prazo(30); }, {30, 60, 90}, 30},
        {"issue date + 5 counted from delivery", [&] { emitir(5); }, {30, 60, 90}, 35},
        {"Base vc. unticked", [&] { e->chkBaseVencimentos->click(); }, {0, 30, 60}, 35},
        {"term 30 to 40 counted from issue", [&] { prazo(40); }, {0, 30, 60}, 45},
        {"issue date + 5 counted from issue", [&] { emitir(5); }, {5, 35, 65}, 50},
        {"term from 0", [&] {
             prazo(0);
             e->chkBaseVencimentos->click();
             prazo(15);
         }, {5, 35, 65}, 25},
    };
    for (const auto &p : passos) {
        // The last step ticks the box while the term is 0, so there is nothing to add. Going from
        // 0 to 15 leaves the due dates too, and the delivery is 10 + 15 = 25.
        p.fazer();
        EXPECT_EQ(vencimentos(), p.vencimentos) << p.passo;
        EXPECT_EQ(data("Entrega"), emissao.addDays(p.entrega)) << p.passo;
    }
    EXPECT_EQ(t.fieldByName(QStringLiteral("BASEVENC")).asString(), QStringLiteral("2"));
    // The opposite direction: the delivery date typed 12 days after the present issue date gives
    // the term 12.
    t.fieldByName(QStringLiteral("Entrega")).setValue(QDateTime(data("DATAEMI").addDays(12), QTime()));
    e->edtEntregaExit();
    EXPECT_EQ(t.fieldByName(QStringLiteral("PRAZOENTREGA")).asInteger(), 12);
    QString mensagem;
    e->GravarRegistro(true, mensagem, nullptr, true);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    const int n = t.fieldByName(QStringLiteral("NUMORC")).asInteger();
    EXPECT_EQ(Valor(QStringLiteral("select BASEVENC from Orçamento where NUMORC=%1").arg(n)).toString(), QStringLiteral("2"));
}

// The location of the last quote saved stays with the operator's settings of the window.
TEST_F(OrcamentoNoBanco, UltimoLocalFicaNasMemoriasDaJanela)
{
    {
        // The block closes the first window, so the second can know the place only from the stored
        // settings.
        auto e = Editor(QStringLiteral("Atendimento"));
        ASSERT_GT(Gravar(*e, {{1, 10}}), 0);
        EXPECT_EQ(e->UltimoLocal, QStringLiteral("001"));
        // Saving the quote sets the place in the window; this call puts it among the operator's
        // settings.
        e->GravarMemorias();
    }
    auto e = Editor(QStringLiteral("Atendimento"));
    // Emptied first, so that the value found afterwards was brought by RestaurarMemorias.
    e->UltimoLocal.clear();
    e->RestaurarMemorias();
    EXPECT_EQ(e->UltimoLocal, QStringLiteral("001"));
}

// At the confirmation the page "Financeiro" rebuilds the instalments from today, once; with
// installation option 31 the instalments read there keep their distance from the issue date,
// counted from today, and a save that reads them again does not move them twice.
TEST_F(OrcamentoNoBanco, FinanceiroNaConfirmacaoRefazAsParcelasDeHoje)
{
    int n = 0;
    {
        auto e = Editor(QStringLiteral("Atendimento"));
        n = Gravar(*e, {{3, 100}});
    }
    ASSERT_GT(n, 0);
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Makes the quote ten days old, with 250 due on the issue date and, in the next statement, 50
    // due 30 days after it. Together they are the 300 of its item.
    Executar(QString::fromUtf8("update Orçamento set DATAEMI='%1', DATAVENC='%1', VALOR=250 where NUMORC=%2")
                 .arg(hoje.addDays(-10).toString(Qt::ISODate)).arg(n));
    Executar(QString::fromUtf8("insert into OrçamentoVC (NUMORC, DATAVENC, VALOR) values (%1, '%2', 50)").arg(n).arg(hoje.addDays(20).toString(Qt::ISODate)));
    // A customer outside IPI, which closes the IPI edit on the financial page.
    Executar(QStringLiteral("update CLIENTE set ContribuinteIPI='N' where CLIENTE=7"));
    // Opens the quote in a new window. Nothing is saved before the last part, so each one starts
    // from the same stored row.
    const auto abrir = [&](const char *etapa) {
        auto e = Editor(QString::fromUtf8(etapa));
        e->DefinirTextoDaChave(QString::number(n));
        e->BuscarRegistroDaChave();
        return e;
    };
    const auto vencimento = [](TEdicaoOrcamento &e) { return e.TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).value().toDate(); };
    {
        // at the serving stage the page rebuilds nothing
        auto e = abrir("Atendimento");
        // Dates and the one further instalment stay as stored at this stage.
        e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
        EXPECT_EQ(vencimento(*e), hoje.addDays(-10));
        EXPECT_EQ(e->qryParcelas.recordCount(), 1);
    }
    {
        auto e = abrir("Confirmação");
        // At the confirmation the 250 and 50 are replaced by one instalment of 300 due today, and
        // the row in qryParcelas disappears.
        e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
        EXPECT_EQ(vencimento(*e), hoje);
        EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat(), 300);
        EXPECT_TRUE(e->qryParcelas.isEmpty());
        EXPECT_TRUE(e->edtIPIDESPINC->isReadOnly());
        // entered again with nothing rebuilt in between: left as it is
        e->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(hoje.addDays(3), QTime()));
        // The date is moved by hand and the page entered again: a second rebuilding would bring it
        // back to today.
        e->pgcOrcamento->setCurrentWidget(e->tbsPrincipal);
        e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
        EXPECT_EQ(vencimento(*e), hoje.addDays(3));
    }
    DefinirPersonalizacaoCliente(31, true);
    auto e = abrir("Confirmação");
    // With option 31 the rows are moved on opening the quote, before a page is chosen; they are
    // kept, not replaced.
    ASSERT_EQ(e->qryParcelas.recordCount(), 1);
    // 30 days after the issue date, now 30 days after today; the first instalment stays
    EXPECT_EQ(e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), hoje.addDays(30));
    EXPECT_EQ(vencimento(*e), hoje.addDays(-10));
    QString mensagem;
    // The save reads the instalments again. Moved a second time, the date would no longer be today
    // + 30.
    e->GravarRegistro(false, mensagem, nullptr, true);
    DefinirPersonalizacaoCliente(31, false);
    ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select DATAVENC from OrçamentoVC where NUMORC=%1").arg(n)).toDateTime().date(), hoje.addDays(30));
    // The window's own row is checked besides the table, as it was read again too.
    e->qryParcelas.first();
    EXPECT_EQ(e->qryParcelas.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), hoje.addDays(30));
}

// F2 on the amount to receive opens the instalment calculator: on OK its instalments replace the
// quote's, and a total changed there becomes the amount; given up, nothing changes.
TEST_F(OrcamentoNoBanco, F2NoValorAReceberCalculaAsParcelas)
{
    auto e = Editor(QStringLiteral("Atendimento"));
    e->show();
    e->btnIncluirClick();
    Cabecalho(*e);
    // 3 x 100 = 300.00, the amount the calculator starts from.
    Item(*e, 10, 3, 100);
    e->pgcOrcamento->setCurrentWidget(e->tbsFinanceiro);
    // The key goes to the edit that has the focus, so the window must be active first.
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    // What the operator chooses in the calculator; changed between the calls, and the runner sees
    // it by reference.
    struct Escolha {
        int parcelas;
        double total;   // 0: the amount as it came
        bool ok;
    } escolha{3, 0, true};
    int vezes = 0;
    ui::ScopedModalRunner calculadora([&](QWidget *w) {
        auto *c = qobject_cast<TCalculaVencimentos *>(w);
        if (!c)
            return int(ui::ModalResult::Cancel);
        ++vezes;
        c->edtNoParcelas->setValue(escolha.parcelas);
        // No down payment, so the number of instalments is also the number of equal parts.
        c->chkComEntrada->setChecked(false);
        if (escolha.total > 0)
            c->edtValorLcto->setValue(escolha.total);
        return escolha.ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // The header's instalment comes first and the rows after it, which makes three instalments a
    // list of three.
    const auto parcelas = [&] {
        QList<double> v{e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).asFloat()};
        for (e->qryParcelas.first(); !e->qryParcelas.eof(); e->qryParcelas.next())
            v << e->qryParcelas.fieldByName(QStringLiteral("VALOR")).asFloat();
        return v;
    };
    // Repeats the focus and the key, since after the calculator closes the focus may be elsewhere.
    const auto f2 = [&] {
        e->edtValorLcto->setFocus();
        QTest::keyClick(e->edtValorLcto, Qt::Key_F2);
    };
    f2();
    EXPECT_EQ(vezes, 1);
    // 300 / 3 = 100 each.
    EXPECT_EQ(parcelas(), (QList<double>{100, 100, 100}));
    // Two instalments and another total: 330 becomes the amount to receive and is split into 165 +
    // 165.
    escolha = {2, 330, true};
    f2();
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 330);
    EXPECT_EQ(parcelas(), (QList<double>{165, 165}));
    // Cancelled after other numbers were typed: neither the 500 nor the 4 instalments may reach
    // the quote.
    escolha = {4, 500, false};
    f2();
    EXPECT_EQ(vezes, 3);
    EXPECT_DOUBLE_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 330);
    EXPECT_EQ(parcelas(), (QList<double>{165, 165}));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// "Entrega Futura": which of the term and the delivery date may be typed, by the parameter of a
// term the seller informs and the stage.
TEST_F(OrcamentoNoBanco, EntregaFuturaLiberaOPrazoOuAData)
{
    // In these cases the date opens with the box ticked, except in maintenance, where both edits
    // stay closed. Unticked, the term opens at "Atendimento" when the seller informs it (S), and
    // otherwise both are closed. prazoAntes and dataAntes are the states before the click.
    const struct {
        const char *informado, *etapa;
        bool marcada, prazoAntes, dataAntes, prazo, data;
    } casos[] = {
        {"S", "Manutenção", true, false, false, false, false},
        {"S", "Atendimento", false, false, false, true, false},
        {"S", "Aprovação", true, false, false, false, true},
        {"N", "Atendimento", true, false, false, false, true},
        {"N", "Atendimento", false, true, true, false, false},
        {"S", "Aprovação", false, true, true, false, false},
    };
    for (const auto &c : casos) {
        const std::string nome = std::string(c.informado) + " " + c.etapa + " " + (c.marcada ? "marcada" : "desmarcada");
        // One parameter row at a time, replaced before the editor is built.
        Executar(QStringLiteral("delete from PARAMPI"));
        Executar(QStringLiteral("insert into PARAMPI (PrazoDeEntregaInformado) values ('%1')").arg(QString::fromLatin1(c.informado)));
        auto e = Editor(QString::fromUtf8(c.etapa));
        e->btnIncluirClick();
        Cabecalho(*e);
        // The box is hidden in this state, yet it can still be clicked from code.
        EXPECT_TRUE(e->dbxEntregaFutura->isHidden());
        e->edtPrazoEntrega->setEnabled(c.prazoAntes);
        e->edtEntrega->setEnabled(c.dataAntes);
        // A click toggles the box. Where it already has the wanted state, the handler is called
        // directly, or the click would produce the opposite.
        if (c.marcada != e->dbxEntregaFutura->isChecked())
            e->dbxEntregaFutura->click();
        else
            e->dbxEntregaFuturaClick();
        // The box is also a field of the follow-up row, so its state has to arrive there as S.
        EXPECT_EQ(e->qryORCAM.fieldByName(QStringLiteral("EntregaFutura")).asString() == u"S", c.marcada) << nome;
        EXPECT_EQ(e->edtPrazoEntrega->isEnabled(), c.prazo) << nome;
        EXPECT_EQ(e->edtEntrega->isEnabled(), c.data) << nome;
    }
}

// The instalments show their document type's and account's names; with installation option 31
// a new one takes the document type, account and bank of origin of the row the cursor came from.
TEST_F(OrcamentoNoBanco, ParcelasComDocumentoContaEBancoDeOrigem)
{
    // Two document types, of which just the one for amounts payable and receivable may be offered
    // for an instalment.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values "
                                                        "('DPX', 'Duplicata X', 'Conta a pagar/receber'), ('DSX', 'Despesa X', 'Despesa')"),
                                         false, &ModuloDados->Geral));
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (903, 'Banco Novecentos')"));
    for (const bool opcao31 : {true, false}) {
        // Read when the rows are added, so it stays on until the second row is posted and goes off
        // right after.
        DefinirPersonalizacaoCliente(31, opcao31);
        auto e = Editor(QStringLiteral("Atendimento"));
        // The titles are compared in order, which fixes the layout of the columns.
        QStringList titulos;
        for (int c = 0; c < e->grdParcelas->model()->columnCount(); ++c)
            titulos << e->grdParcelas->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Documento"),
                                        QString::fromUtf8("Descrição"), QString::fromUtf8("Número"), QStringLiteral("Banco origem"),
                                        QStringLiteral("Conta prevista"), QStringLiteral("Nome conta")}));
        // the document type and the account are chosen in their cells, among the receivables' types
        for (int c = 0; c < e->grdParcelas->model()->columnCount(); ++c) {
            const db::Field *f = e->grdParcelas->fieldAtColumn(c);
            // Only the document type and the account have a control of their own in the cell; the
            // names beside them come from lookups and the other columns use the grid's editor.
            const bool escolhido = f && (f->fieldName() == u"CODDOC" || f->fieldName() == u"Conta");
            EXPECT_EQ(e->grdParcelas->ControleDaColuna(c).tipo == TGradeEdicao::TControleDaColuna::ControlePersonalizado, escolhido) << c;
        }
        QStringList tipos;
        for (int i = 0; i < e->edtDocumentoParcela->count(); ++i)
            tipos << e->edtDocumentoParcela->itemData(i).toString();
        EXPECT_TRUE(tipos.contains(QStringLiteral("DPX")));
        EXPECT_FALSE(tipos.contains(QStringLiteral("DSX")));
        e->btnIncluirClick();
        Cabecalho(*e);
        db::Dataset &p = e->qryParcelas;
        // The first row is filled completely and is the model for the second.
        p.append();
        p.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        p.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("DPX"));
        p.fieldByName(QStringLiteral("Conta")).setValue(903);
        p.fieldByName(QStringLiteral("banco")).setValue(QString::fromUtf8("Itaú"));
        p.post();
        // The names are not typed: they follow from the code DPX and the account 903.
        EXPECT_EQ(p.fieldByName(QStringLiteral("DescDoc")).asString(), QStringLiteral("Duplicata X"));
        EXPECT_EQ(p.fieldByName(QStringLiteral("Nomebanco")).asString(), QStringLiteral("Banco Novecentos"));
        EXPECT_EQ(p.fieldByName(QStringLiteral("VALOR")).displayText(), QStringLiteral("10,00"));
        // Only the value is typed here. With option 31 document, account and bank come from the
        // row the cursor left; without it they stay empty, the account reading as 0.
        p.append();
        p.fieldByName(QStringLiteral("VALOR")).setValue(20.0);
        p.post();
        DefinirPersonalizacaoCliente(31, false);
        EXPECT_EQ(p.fieldByName(QStringLiteral("CODDOC")).asString(), opcao31 ? QStringLiteral("DPX") : QString()) << opcao31;
        EXPECT_EQ(p.fieldByName(QStringLiteral("Conta")).asInteger(), opcao31 ? 903 : 0) << opcao31;
        EXPECT_EQ(p.fieldByName(QStringLiteral("banco")).asString(), opcao31 ? QString::fromUtf8("Itaú") : QString()) << opcao31;
        // The account's name follows the copied account, so the lookup works for copied values as
        // it does for typed ones.
        EXPECT_EQ(p.fieldByName(QStringLiteral("Nomebanco")).asString(), opcao31 ? QStringLiteral("Banco Novecentos") : QString()) << opcao31;
    }
}

} // namespace orcamento_teste
