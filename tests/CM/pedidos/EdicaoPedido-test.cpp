// The purchase-order editor on a data module connected to a new company (a server folder, or
// the PostgreSQL server with TESSELA_TESTE_MOTOR=postgres): the item hooks and totals, the
// instalments and classification that follow the value to pay, the checks before saving and
// the save of the whole order in one transaction.
#include "CM/pedidos/EdicaoPedido.h"
#include "CM/pedidos/ValidacaoDoPedido.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "Sf/previsao/SelecionarPrevisao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>

#include <QCheckBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Drives the order editor as an operator would, by setting dataset fields and clicking buttons,
// then reads back the screen's datasets and the database. The helpers build an order step by step:
// campo() changes one field and leaves the row open, item() and linha() append and post whole
// rows, pedidoValido() combines them into an order that can be saved, and gravar() saves it and
// hands back the refusal text. Setting a field fires the editor's hooks at once, so the order of
// the assignments matters throughout.
class EdicaoPedido : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, so the numbering procedures are already known when
        // the company is connected.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // The base SetUp returns normally to this point even when it skipped or failed, so the
        // inserts need their own way out.
        if (IsSkipped() || HasFatalFailure())
            return;
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (500)"));
        // The suppliers differ in HistoricoMontado: 500 has none, 501 has a type and 502 has
        // blanks. The check that demands a history must refuse 501 and accept 502.
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, HistoricoMontado) values (501, '1')"));
        empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, HistoricoMontado) values (502, '  ')"));
        // Product 10 has no IPI and so keeps totals easy to follow, 11 carries 10 % and 12 is
        // inactive.
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, ipi) values "
                               "(10, 'P10', 'Parafuso', 'G', 'N', 0), (11, 'P11', 'Porca', 'G', 'N', 10), "
                               "(12, 'P12', 'Arruela', 'G', 'S', 0)"));
    }

    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Returns the first field of the first row, or a null variant when there is no row. A caller
    // that applies toInt() to a missing row or a null max() therefore reads 0.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    static void campo(db::Dataset &d, const char *nome, const QVariant &v)
    {
        // A browsing row is opened for editing, while one being inserted or edited is left as it
        // is, so several calls can fill the same row. Nothing is posted here: the caller posts,
        // cancels, or lets the save deal with the open row.
        if (d.state() == db::DatasetState::Browse)
            d.edit();
        d.fieldByName(QString::fromUtf8(nome)).setValue(v);
    }
    // Reads the current row, so the caller has to place the cursor first when the dataset holds
    // more than one.
    static double numero(const db::Dataset &d, const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).asFloat(); }

    // An item appended as the grid does: the hooks run from the fields themselves.
    static void item(TEdicaoPedido &e, int produto, double qtde, double unitario, std::optional<double> ipi = {})
    {
        // The product goes first because its rate is used when the unit value is set. A given IPI
        // goes last, since setting the value would otherwise replace it with the one worked out
        // from the rate.
        e.qryPedidoIT.append();
        campo(e.qryPedidoIT, "NUMREF", produto);
        campo(e.qryPedidoIT, "QTDE", qtde);
        campo(e.qryPedidoIT, "Valor", unitario);
        if (ipi)
            campo(e.qryPedidoIT, "IPI", *ipi);
        e.qryPedidoIT.post();
    }
    // The only line of a classification.
    static void linha_(db::Dataset &d, const char *coluna, const QString &conta, double v)
    {
        // The loop has no step of its own: each removal shortens the dataset until it is empty. It
        // clears lines the editor may have added by itself before the one wanted is put in.
        for (d.first(); !d.isEmpty();)
            d.remove();
        linha(d, coluna, conta, v);
    }
    // Serves both categories and cost centres, with coluna naming the account field of the dataset
    // passed.
    static void linha(db::Dataset &d, const char *coluna, const QString &conta, double v)
    {
        d.append();
        d.fieldByName(QString::fromLatin1(coluna)).setValue(conta);
        d.fieldByName(QStringLiteral("VALOR")).setValue(v);
        d.post();
    }

    // A new order of 100.00 that passes every check: one item, one category, one cost centre.
    std::unique_ptr<TEdicaoPedido> pedidoValido(int modo = 1)
    {
        auto e = std::make_unique<TEdicaoPedido>(nullptr, false, modo);
        e->btnIncluirClick();
        campo(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 3, 2), QTime()));
        campo(e->TabelaEdicao, "ENTREGA", QDateTime(QDate(2026, 3, 20), QTime()));
        campo(e->TabelaEdicao, "LOCAL", QStringLiteral("001"));
        campo(e->TabelaEdicao, "FORNECEDOR", 500);
        // 4 x 25.00 without IPI gives 100.00. The header's VALOR follows it as the first
        // instalment, so the instalments already add up without a row in qryPedidoVC, and the two
        // lines below match the same amount.
        item(*e, 10, 4, 25);
        linha(e->qryPedidoEV, "CONTAEV", QStringLiteral("C1"), 100);
        linha(e->qryPedidoCC, "CONTACC", QStringLiteral("CC1"), 100);
        return e;
    }

    // An empty result means the order was saved; otherwise it is the text of the refusal. The key
    // written to chave is dropped, so tests read the number from the editor or the table.
    static QString gravar(TEdicaoPedido &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }
};

TEST_F(EdicaoPedido, ItensSomamNoValorBrutoPelosGanchosEAExclusaoTiraOTotalArredondado)
{
    TEdicaoPedido e(nullptr, false, 1);
    e.btnIncluirClick();
    // 3 x 10.005 is 30.015, which the hooks add as 30.02.
    item(e, 10, 3, 10.005);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 30.02);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "PAGAR"), 30.02);
    // the first instalment follows the value to pay
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "VALOR"), 30.02);
    // Value and IPI are rounded apart: 20.666 gives 20.67 and 2.222 gives 2.22, so 22.89 joins the
    // 30.02 to make 52.91.
    item(e, 10, 2, 10.333, 1.111);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 52.91);
    // the unit value sets the IPI by the product's rate: 10 % of 10.00
    item(e, 11, 1, 10);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "IPI"), 1.0);
    // The line is worth 10.00 plus 1.00 of IPI, and 52.91 + 11.00 = 63.91.
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 63.91);
    e.qryPedidoIT.remove();
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 52.91);
    // remove() acts on the current row, so the first item is sought by its quantity. Taking off
    // the unrounded 30.015 would leave 22.895 instead of 22.89.
    ASSERT_TRUE(e.qryPedidoIT.locate(QStringLiteral("QTDE"), 3));
    e.qryPedidoIT.remove();
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 22.89) << "the 30.02 the hooks added comes off";
    // 0.005 and 0.005 are a cent each by the hooks, and one cent once the grid is left
    item(e, 10, 1, 0.005, 0.005);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 22.91);
    // Recalculation goes through the items again with the rule of leaving the grid: 22.89 + 0.01
    // replaces the 22.89 + 0.02 that the hooks had reached.
    e.RecalcularTotais();
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 22.90);
    // a new row cancelled takes off what it had added
    e.qryPedidoIT.append();
    // The row is never posted, yet its 2 x 5.00 is already in the total, because the hooks run on
    // the fields. Cancelling has to undo that amount, since no removal will.
    campo(e.qryPedidoIT, "QTDE", 2);
    campo(e.qryPedidoIT, "Valor", 5);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 32.90);
    e.qryPedidoIT.cancel();
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 22.90);
}

TEST_F(EdicaoPedido, ProdutoInativoERecusadoComSuaDescricao)
{
    TEdicaoPedido e(nullptr, false, 1);
    e.btnIncluirClick();
    e.qryPedidoIT.append();
    try {
        // The refusal comes from setting the field, before any post. Its text joins the number,
        // description and code of the product's row in REF.
        campo(e.qryPedidoIT, "NUMREF", 12);
        FAIL() << "an inactive product was taken";
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("O produto 12 - Arruela - Código: P12 está inativo e não pode ser usado."));
    }
}

// The characteristics purchase orders use are columns of the items grid after the product: a
// value is checked over the item and its product, the column is stepped over where the product's
// group does not use it, and one whose column the items lack is left out.
TEST_F(EdicaoPedido, CaracteristicasDoPedidoNaGradeDeItens)
{
    // The column has to exist before the editor is built, since the grid is examined as soon as
    // the constructor returns.
    empresa(QStringLiteral("alter table PEDIDOIT add Bitola varchar(10)"));
    // The doubled quotes are SQL escapes, so the stored check reads ItemBitola <> 'M99' or
    // ProdutoIdent = 'Porca'. M99 thus fails on product 10, a Parafuso, and passes on 11, a Porca.
    // The message is stored with quotes of its own, as a text expression.
    empresa(QString::fromUtf8("insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Ordem, [Pedido de compra], [Validação], "
                              "[TipoErroValidação], [MsgErroValidação]) values "
                              "(1, 'Bitola', 'C', 10, 1, 'Editar', '(ItemBitola <> ''M99'') or (ProdutoIdent = ''Porca'')', 'E', "
                              "'''Bitola recusada'''), (2, 'SemColuna', 'C', 10, 2, 'Editar', null, null, null)"));
    // The group is recorded as FIX while product 11 carries FIXADOR, which begins with it; that is
    // enough for the characteristic to apply. OUTRO on product 10 does not match.
    empresa(QStringLiteral("insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, 'FIX')"));
    empresa(QStringLiteral("update REF set TipRef = 'FIXADOR' where Numref = 11"));
    empresa(QStringLiteral("update REF set TipRef = 'OUTRO' where Numref = 10"));
    TEdicaoPedido e(nullptr, false, 1);
    ASSERT_TRUE(e.qryPedidoIT.isActive());
    int bitola = -1;
    // The column is found through its field, and the assertion after the loop then fixes its
    // place. If it were missing, bitola would stay at -1 and the test would stop there.
    for (int c = 0; c < e.grdItens->model()->columnCount(); ++c)
        if (const db::Field *f = e.grdItens->fieldAtColumn(c); f && f->fieldName() == u"Bitola")
            bitola = c;
    ASSERT_EQ(bitola, 6);
    EXPECT_EQ(e.qryPedidoIT.findField(QStringLiteral("SemColuna")), nullptr);
    e.btnIncluirClick();
    e.qryPedidoIT.append();
    campo(e.qryPedidoIT, "NUMREF", 10);
    try {
        // The check runs as the value is set, and the row stays open after the exception, so the
        // same row is given another product further down.
        campo(e.qryPedidoIT, "Bitola", QStringLiteral("M99"));
        ADD_FAILURE() << "the characteristic's check let M99 through on a screw";
    } catch (const EErro &erro) {
        // Only the beginning is compared, so text that follows the configured message does not
        // matter.
        EXPECT_TRUE(erro.Mensagem().startsWith(QStringLiteral("Bitola recusada"))) << erro.Mensagem().toStdString();
    }
    // a screw's group uses no gauge: its column is stepped over; a nut's is not
    e.grdItens->setSelectedIndex(bitola);
    EXPECT_EQ(e.grdItens->selectedIndex(), bitola + 1);
    campo(e.qryPedidoIT, "NUMREF", 11);
    campo(e.qryPedidoIT, "Bitola", QStringLiteral("M99"));
    // Going back to the first column makes the next call a real move onto the characteristic; the
    // grid was left one column past it.
    e.grdItens->setSelectedIndex(0);
    e.grdItens->setSelectedIndex(bitola);
    EXPECT_EQ(e.grdItens->selectedIndex(), bitola);
    e.qryPedidoIT.cancel();
}

TEST_F(EdicaoPedido, ValorAPagarReescalaParcelasECategorias)
{
    auto e = pedidoValido();
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 100.0);
    // two instalments of 50 and three categories at 0
    campo(e->TabelaEdicao, "VALOR", 50.0);
    e->qryPedidoVC.append();
    e->qryPedidoVC.fieldByName(QStringLiteral("VALOR")).setValue(50.0);
    e->qryPedidoVC.post();
    // The category of 100 is removed so that the rescale meets lines that are all zero, which have
    // no proportion to keep.
    while (!e->qryPedidoEV.isEmpty())
        e->qryPedidoEV.remove();
    for (const char *c : {"A", "B", "C"})
        linha(e->qryPedidoEV, "CONTAEV", QString::fromLatin1(c), 0);
    campo(e->TabelaEdicao, "FRETE", 1.0);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 101.0);
    // The factor is 101 / 100, so 50.00 becomes 50.50 in the header and in the instalment row
    // alike.
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "VALOR"), 50.5);
    e->qryPedidoVC.first();
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoVC, "VALOR"), 50.5);
    std::vector<double> categorias;
    for (e->qryPedidoEV.first(); !e->qryPedidoEV.eof(); e->qryPedidoEV.next())
        categorias.push_back(numero(e->qryPedidoEV, "VALOR"));
    // Zero lines share the value equally: 101 / 3 rounds to 33.67 for the first two, and the last
    // takes the remaining 33.66, so the sum stays exactly 101.00.
    EXPECT_EQ(categorias, (std::vector<double>{33.67, 33.67, 33.66}));
    // A lone cost centre takes the whole new value: 100 x 1.01 = 101.
    e->qryPedidoCC.first();
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoCC, "VALOR"), 101.0);
}

// Each check refuses with its message, in the order they run: a case breaks one rule of an
// order that passes them all.
TEST_F(EdicaoPedido, VerificacoesRecusamEmOrdemComSuasMensagens)
{
    // Pins the number of checks, so adding or removing one fails here and draws attention to the
    // table of cases below.
    ASSERT_EQ(cm::VerificacoesDoPedido().size(), 10u);
    struct Caso {
        const char *nome;
        std::function<void(TEdicaoPedido &)> estragar;
        const char *mensagem;
    };
    // Emptying the items also brings the order's value down, because the hooks take off each
    // removed line.
    const auto tirar = [](db::Dataset &d) {
        while (!d.isEmpty())
            d.remove();
    };
    // Changes the amount of the first line and posts it, so the check reads a finished row.
    const auto primeiraLinha = [](db::Dataset &d, double v) {
        d.first();
        d.edit();
        d.fieldByName(QStringLiteral("VALOR")).setValue(v);
        d.post();
    };
    const Caso casos[] = {
        {"sem itens nem fornecedor: o valor primeiro",
         [&](TEdicaoPedido &e) {
             // Two rules are broken together and the value's message must win over the supplier's,
             // which shows that the value is checked earlier.
             tirar(e.qryPedidoIT);
             campo(e.TabelaEdicao, "FORNECEDOR", QVariant());
         },
         "Valor do documento deve ser maior que zero"},
        {"sem categorias", [&](TEdicaoPedido &e) { tirar(e.qryPedidoEV); }, "Você deve distribuir as categorias"},
        {"categoria zerada",
         [&](TEdicaoPedido &e) { linha(e.qryPedidoEV, "CONTAEV", QStringLiteral("C2"), 0); },
         "Uma das categorias informada está com valor inválido"},
        {"categorias 60 + 39,99",
         [&](TEdicaoPedido &e) {
             // 60 + 39.99 = 99.99: a single cent short of the 100.00 is enough for a refusal.
             primeiraLinha(e.qryPedidoEV, 60);
             linha(e.qryPedidoEV, "CONTAEV", QStringLiteral("C2"), 39.99);
         },
         "Valor total da classificação por categoria não confere com o valor do pedido"},
        {"sem centros de custo", [&](TEdicaoPedido &e) { tirar(e.qryPedidoCC); }, "Você deve distribuir os centros de custo"},
        {"centro de custo zerado",
         [&](TEdicaoPedido &e) { linha(e.qryPedidoCC, "CONTACC", QStringLiteral("CC2"), 0); },
         "Um dos centros de custo informado está com valor inválido"},
        {"centros de custo a menos", [&](TEdicaoPedido &e) { primeiraLinha(e.qryPedidoCC, 99); },
         "Valor total da classificação por centro de custo não confere com o valor do pedido"},
        {"parcelas um centavo a menos", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "VALOR", 99.99); },
         "Soma dos valores não confere com o valor total do pedido"},
        {"sem emissão", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "DATAEMI", QVariant()); }, "A data de emissão deve ser preenchida."},
        {"sem local", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "LOCAL", QVariant()); }, "O local deve ser preenchido."},
        {"sem fornecedor", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "FORNECEDOR", QVariant()); }, "O fornecedor deve ser preenchido."},
        {"sem entrega", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "ENTREGA", QVariant()); }, "A entrega deve ser preenchida."},
        {"histórico montado sem histórico", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "FORNECEDOR", 501); },
         "O histórico é obrigatório para fornecedores nos quais tenha informado o tipo de histórico montado."},
        {"tipo de histórico em branco não o exige", [&](TEdicaoPedido &e) { campo(e.TabelaEdicao, "FORNECEDOR", 502); }, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh order is built for each case, so one case's damage cannot hide behind another's.
        auto e = pedidoValido();
        c.estragar(*e);
        EXPECT_EQ(gravar(*e), QString::fromUtf8(c.mensagem));
        const int gravados = valor(QStringLiteral("select count(*) from PEDIDO")).toInt();
        // The empty message marks the case that must be saved: its first character is the
        // terminator, which reads as false and makes the expected count 1.
        EXPECT_EQ(gravados, *c.mensagem ? 0 : 1);
        // Removes a saved order so that the count of the next case starts from zero.
        empresa(QStringLiteral("delete from PEDIDO"));
    }
}

// Two categories and two cost centres apart: No saves, Cancel returns without a word, Yes binds
// each cost centre to each category in proportion and returns for a review.
TEST_F(EdicaoPedido, MultiplasCategoriasECentrosPerguntamSimNaoCancelar)
{
    const auto preparar = [&] {
        // Both sides still add up to 100, as 60 + 40 and 75 + 25. The order therefore passes the
        // sum checks and reaches the question.
        auto e = pedidoValido();
        e->qryPedidoEV.first();
        campo(e->qryPedidoEV, "VALOR", 60.0);
        e->qryPedidoEV.post();
        linha(e->qryPedidoEV, "CONTAEV", QStringLiteral("C2"), 40);
        e->qryPedidoCC.first();
        campo(e->qryPedidoCC, "VALOR", 75.0);
        e->qryPedidoCC.post();
        linha(e->qryPedidoCC, "CONTACC", QStringLiteral("CC2"), 25);
        return e;
    };
    ui::RecordingPresenter respostas;
    // No comes last because it is the answer that saves; Cancel and Yes are both expected to find
    // PEDIDO empty.
    for (ui::ModalResult r : {ui::ModalResult::Cancel, ui::ModalResult::Yes, ui::ModalResult::No}) {
        auto e = preparar();
        // One answer is queued per pass, and exactly one question must use it.
        respostas.answers = {r};
        const QString mensagem = gravar(*e);
        ASSERT_EQ(respostas.shown.size(), 1u);
        EXPECT_TRUE(respostas.shown.back().message.text.startsWith(QStringLiteral("Usando múltiplos centros de custos")));
        // The recorder lives across the passes, so it is emptied to let the next one again expect
        // a single question.
        respostas.shown.clear();
        const int gravados = valor(QStringLiteral("select count(*) from PEDIDO")).toInt();
        if (r == ui::ModalResult::No) {
            EXPECT_EQ(mensagem, QString());
            EXPECT_EQ(gravados, 1);
            continue;
        }
        EXPECT_EQ(gravados, 0);
        if (r == ui::ModalResult::Yes) {
            // C1 60 → CC1 45, CC2 15; C2 40 → CC1 30, CC2 10
            QStringList linhas;
            for (e->qryPedidoCC.first(); !e->qryPedidoCC.eof(); e->qryPedidoCC.next())
                linhas << QStringLiteral("%1/%2=%3")
                              .arg(e->qryPedidoCC.fieldByName(QStringLiteral("CONTAEV")).asString(),
                                   e->qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).asString())
                              .arg(numero(e->qryPedidoCC, "VALOR"));
            // Each line is the category's value times the cost centre's share of 100: 60 x 75 /
            // 100 = 45 and 40 x 25 / 100 = 10. Every category therefore keeps its total, 60 and
            // 40.
            EXPECT_EQ(linhas, (QStringList{"C1/CC1=45", "C1/CC2=15", "C2/CC1=30", "C2/CC2=10"}));
            EXPECT_TRUE(e->LayoutVinculado()) << "every line bound: the bound layout, for review";
            EXPECT_TRUE(e->pgcPaginas->isTabVisible(e->pgcPaginas->indexOf(e->tbsCategoria)));
        }
    }
}

TEST_F(EdicaoPedido, GravaOPedidoInteiroNumeradoETipado)
{
    auto e = pedidoValido();
    // The first instalment stays in the header and the second goes into qryPedidoVC: 60 + 40
    // matches the 100 to pay. That is why PEDIDOVC is expected to hold one row and not two.
    campo(e->TabelaEdicao, "VALOR", 60.0);
    e->qryPedidoVC.append();
    e->qryPedidoVC.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(QDate(2026, 4, 2), QTime()));
    e->qryPedidoVC.fieldByName(QStringLiteral("VALOR")).setValue(40.0);
    e->qryPedidoVC.post();
    ASSERT_EQ(gravar(*e), QString());
    // From here on this local hides the fixture's numero() helper, so amounts in the rest of the
    // test are read with valor().
    const int numero = valor(QStringLiteral("select max(NUMPED) from PEDIDO")).toInt();
    EXPECT_GT(numero, 0);
    EXPECT_EQ(valor(QStringLiteral("select Tipo from PEDIDO")).toString(), QStringLiteral("Estoque"));
    // The save fills in the fields the test never typed: the kind, the open situation and the
    // pending authorisation.
    EXPECT_EQ(valor(QStringLiteral("select SITPED from PEDIDO")).toString(), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("select Autorizado from PEDIDO")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select TOTITENS from PEDIDO")).toDouble(), 100.0);
    for (const char *t : {"PEDIDOIT", "PEDIDOVC", "PEDIDOEV", "PEDIDOCC"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1 where NUMPED = %2").arg(QString::fromLatin1(t)).arg(numero)).toInt(), 1) << t;
    // the deliveries of the line, none yet
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select [Qtde a entregar] from PEDIDOATD where NUMPED = %1").arg(numero)).toDouble(), 4.0);
    // a second order takes the next number
    auto outro = pedidoValido();
    ASSERT_EQ(gravar(*outro), QString());
    EXPECT_EQ(valor(QStringLiteral("select max(NUMPED) from PEDIDO")).toInt(), numero + 1);
}

// "Documento anexo": an order not yet saved is refused with its message and opens nothing; a saved
// one opens the image selection, described by its number and supplier.
TEST_F(EdicaoPedido, DocumentoAnexoSoDeUmPedidoGravado)
{
    auto e = pedidoValido();
    QStringList janelas;
    // Stands in for modal windows: it notes the class of the window and closes it as rejected, so
    // the test neither waits for an operator nor attaches anything.
    ui::ScopedModalRunner registrar([&janelas](QWidget *w) {
        janelas << QString::fromLatin1(w->metaObject()->className());
        return int(QDialog::Rejected);
    });
    // Messages shown while the order was being prepared would otherwise count in the exact
    // comparison below.
    presenter.shown.clear();
    e->lblDocumentoAnexo->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("É preciso gravar o pedido antes de inserir um documento anexo.")});
    EXPECT_TRUE(janelas.isEmpty());
    ASSERT_EQ(gravar(*e), QString());
    // The saved number is also present in the editor's own record, not just in the table, before
    // the link is clicked again.
    ASSERT_GT(e->TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger(), 0);
    presenter.shown.clear();
    e->lblDocumentoAnexo->click();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TImagemSelecao")}) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.texts().isEmpty());
}

// "Ratear" remakes the cost centres from an apportionment table over the value to pay; what
// the percentages leave goes to the table's last cost centre.
TEST_F(EdicaoPedido, RatearRefazOsCentrosPelaTabela)
{
    // R1 adds up to 100 and R2 to 90 only. Over 100.00, R2 leaves 10.00 without an owner, which
    // goes to CC3 and makes it 40 instead of 30.
    empresa(QString::fromUtf8("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values "
                              "('R1', 'CC1', 33.33), ('R1', 'CC2', 33.33), ('R1', 'CC3', 33.34), "
                              "('R2', 'CC1', 30), ('R2', 'CC2', 30), ('R2', 'CC3', 30)"));
    auto e = pedidoValido();
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 100.0);
    // Walks the dataset to its end, so the current cost centre is no longer the one it was before
    // the call.
    const auto centros = [&] {
        QStringList r;
        for (e->qryPedidoCC.first(); !e->qryPedidoCC.eof(); e->qryPedidoCC.next())
            r << e->qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).asString() + u'=' + QString::number(numero(e->qryPedidoCC, "VALOR"));
        return r.join(u' ');
    };
    // The case without a table runs first, while the order still has its original CC1=100, and so
    // shows that a refusal leaves the lines as they were.
    struct {
        const char *codigo, *centros, *erro;
    } casos[] = {
        {"", "CC1=100", "Rateio não foi definido"},
        {"R1", "CC1=33.33 CC2=33.33 CC3=33.34", nullptr},
        {"R2", "CC1=30 CC2=30 CC3=40", nullptr},
    };
    for (const auto &c : casos) {
        e->edtRateio->setText(QString::fromUtf8(c.codigo));
        try {
            e->btnRatearClick();
            // Reached only when nothing was thrown, so a case that names an error fails here, and
            // the handler compares the text for one that was thrown.
            EXPECT_EQ(c.erro, nullptr) << c.codigo;
        } catch (const EErro &erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8(c.erro ? c.erro : "")) << c.codigo;
        }
        EXPECT_EQ(centros(), QString::fromUtf8(c.centros)) << c.codigo;
    }
    // The order is saved with the last table applied, R2. Its 30 + 30 + 40 passes the check on the
    // cost-centre sum.
    ASSERT_EQ(gravar(*e), QString());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(VALOR) from PEDIDOCC")).toDouble(), 100.0);
}

// "Buscar padrão": the supplier's standard payable fills a new order with one line of its
// classified value, one category line per run of one category; realising a month takes the
// forecasts of that month.
TEST_F(EdicaoPedido, PadraoDoFornecedorPreencheOPedido)
{
    auto e = std::make_unique<TEdicaoPedido>(nullptr, false, 1);
    e->btnIncluirClick();
    try {
        e->lblBuscarPadraoClick();
        // Records the failure without leaving the test, so the remaining steps are still checked.
        ADD_FAILURE() << "no supplier";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("Não há fornecedor definido"));
    }
    campo(e->TabelaEdicao, "FORNECEDOR", 500);
    try {
        e->lblBuscarPadraoClick();
        ADD_FAILURE() << "no standard";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("Não há padrão definido para este fornecedor"));
    }
    // 900 is the supplier's standard and 901 a forecast due in April. The update that follows ties
    // the forecast to the standard through NUMLCT.
    empresa(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, HISTORICO, DATAVENC) values "
                              "(900, 'Padrão', 500, '001', 'Aluguel', '2026-03-10'), (901, 'Previsão', 500, '001', null, '2026-04-10')"));
    empresa(QStringLiteral("update DOCPAG set NUMLCT = 900 where NUMINT = 901"));
    // The standard is worth 30 + 20 + 50 = 100 and the forecast 40, so the total of the filled
    // order tells which of the two supplied it.
    empresa(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (900, 'A', 'CC1', 30), (900, 'B', 'CC2', 20), "
                           "(900, 'A', 'CC3', 50), (901, 'A', 'CC1', 40)"));
    e->PreencherDoPadrao(900);
    ASSERT_EQ(e->qryPedidoIT.recordCount(), 1);
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoIT, "VALOR"), 100);
    // The item only carries the classified value; it names no product.
    EXPECT_TRUE(e->qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).isNull());
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 100);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "VALOR"), 100);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("Aluguel"));
    QStringList categorias;
    for (e->qryPedidoEV.first(); !e->qryPedidoEV.eof(); e->qryPedidoEV.next())
        categorias << e->qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).asString() + u'=' + QString::number(numero(e->qryPedidoEV, "VALOR"));
    // Only neighbouring lines of one category are joined, so A comes back as a second line after B
    // instead of being added up to 80.
    EXPECT_EQ(categorias, (QStringList{QStringLiteral("A=30"), QStringLiteral("B=20"), QStringLiteral("A=50")}));
    EXPECT_EQ(e->qryPedidoCC.recordCount(), 3);

    // realising a month: its forecasts, or the month named when it has none
    auto r = std::make_unique<TEdicaoPedido>(nullptr, false, 1);
    r->btnIncluirClick();
    campo(r->TabelaEdicao, "FORNECEDOR", 500);
    try {
        // Only the month of the date counts. March finds nothing, since 901 is due on 10 April,
        // while 1 April below finds it although the days differ.
        r->PreencherDoPadrao(900, QDate(2026, 3, 15));
        ADD_FAILURE() << "March has no forecast";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("Não previsão vinculada a este padrão no mês 3/2026"));
    }
    r->PreencherDoPadrao(900, QDate(2026, 4, 1));
    ASSERT_EQ(r->qryPedidoCC.recordCount(), 1);
    // The cost centre keeps the number of the forecast it came from, and the due date and the
    // value are the forecast's own as well.
    EXPECT_EQ(r->qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).asInteger(), 901);
    EXPECT_EQ(r->TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 4, 10));
    EXPECT_DOUBLE_EQ(numero(r->TabelaEdicao, "PAGAR"), 40);
}

// Two workstations: one takes a number for a save still under way, another saves an order
// between this editor's start and its save; the editor's order gets a number of its own.
TEST_F(EdicaoPedido, DuasConexoesGravandoPedidosTemNumerosDiferentes)
{
    auto e = pedidoValido();
    db::Connection outra(QStringLiteral("outra"));
    // A second connection to the same company takes the part of the other workstation.
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // Each call runs the numbering procedure on the other connection and reads the number from its
    // NUMERO parameter.
    const auto numerar = [&outra] {
        db::Dataset numeracao(QStringLiteral("stpBuscaNumeracao"));
        numeracao.setConnection(&outra);
        numeracao.setProcedureName(QStringLiteral("PrxNumPedido;1"));
        numeracao.prepare();
        numeracao.execProc();
        return numeracao.findParam(QStringLiteral("NUMERO"))->asInteger();
    };
    const int reservado = numerar();
    // The first number is taken and never used, while the second becomes an order. The editor has
    // to avoid both, although only one of them can be seen in PEDIDO.
    const int gravado = numerar();
    outra.execute(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL) values (%1, 500, '001')").arg(gravado));
    EXPECT_NE(reservado, gravado);
    ASSERT_EQ(gravar(*e), QString());
    // Read after the save from the editor's own record, which by then holds the number it was
    // given.
    const int meu = e->TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    EXPECT_GT(meu, 0);
    EXPECT_NE(meu, reservado);
    EXPECT_NE(meu, gravado);
    // The other connection's order and the editor's; the reserved number has no row.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 2);
}

// A failure while the cost centres are written leaves nothing in the database and the typed
// order on the screen.
class PedidoQueFalhaNosCentros : public TEdicaoPedido {
public:
    PedidoQueFalhaNosCentros() : TEdicaoPedido(nullptr, false, 1) {}

protected:
    // Stops the save at one chosen detail: the dataset is recognised by its address, and the
    // others pass through untouched.
    void AntesDeAtualizarDetalhe(db::Dataset &d) override
    {
        if (&d == &qryPedidoCC)
            throw EErro(QStringLiteral("falha nos centros de custo"));
    }
};

TEST_F(EdicaoPedido, FalhaNosCentrosDeCustoNaoDeixaLinhaEGuardaODigitado)
{
    PedidoQueFalhaNosCentros e;
    // The order is typed in here because pedidoValido() creates a plain TEdicaoPedido and could
    // not return this subclass.
    e.btnIncluirClick();
    campo(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 3, 2), QTime()));
    campo(e.TabelaEdicao, "ENTREGA", QDateTime(QDate(2026, 3, 20), QTime()));
    campo(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    item(e, 10, 4, 25);
    linha(e.qryPedidoEV, "CONTAEV", QStringLiteral("C1"), 100);
    linha(e.qryPedidoCC, "CONTACC", QStringLiteral("CC1"), 100);
    // The exception does not leave GravarRegistro; its text comes back as the message, as with a
    // failed check.
    EXPECT_EQ(gravar(e), QStringLiteral("falha nos centros de custo"));
    // The header and all four detail tables must be empty, which holds only if whatever was
    // written before the cost centres is rolled back with them.
    for (const char *t : {"PEDIDO", "PEDIDOIT", "PEDIDOVC", "PEDIDOEV", "PEDIDOCC"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 500);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "PAGAR"), 100.0);
    EXPECT_EQ(e.qryPedidoIT.recordCount(), 1);
    EXPECT_EQ(e.qryPedidoCC.recordCount(), 1);
}

// A closed order opened for editing says so once and is only shown; the maintenance mode
// edits it.
TEST_F(EdicaoPedido, PedidoBaixadoNoModo1SoEMostrado)
{
    // SITPED B is the closed situation that the message is about.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, SITPED, Tipo, PAGAR) values (7, 500, 'B', 'Estoque', 10)"));
    for (int modo : {1, 2}) {
        SCOPED_TRACE(modo);
        // Emptied before each editor is built, so the count of the warning belongs to this mode
        // alone.
        presenter.shown.clear();
        TEdicaoPedido e(nullptr, false, modo);
        e.DefinirTextoDaChave(QStringLiteral("7"));
        e.BuscarRegistroDaChave();
        ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger(), 7);
        EXPECT_EQ(presenter.texts().count(QStringLiteral("Pedido já está baixado")), modo == 1 ? 1 : 0);
        EXPECT_EQ(e.pgcPaginas->isEnabled(), modo == 2);
        // Mode 1 does not merely hide the maintenance page: it is not among the tabs, so indexOf()
        // gives -1.
        EXPECT_EQ(e.pgcPaginas->indexOf(e.tbsManutencao) >= 0, modo == 2);
    }
}

}

namespace {

// "Novo" with "Repetir" ticked: the new order has this one's header, items and classification,
// its items no longer pointing to a quotation map, and is numbered anew when saved.
TEST_F(EdicaoPedido, RepetirCopiaOPedidoSemOMapaENumeraDeNovo)
{
    auto e = pedidoValido();
    // The map number is put on the item before the first save, so there is a link for the copy to
    // drop.
    campo(e->qryPedidoIT, "NUMMAPIT", 77);
    e->qryPedidoIT.post();
    ASSERT_EQ(gravar(*e), QString());
    const int primeiro = valor(QStringLiteral("select max(NUMPED) from PEDIDO")).toInt();
    e->chkRepetir->setChecked(true);
    e->btnIncluirClick();
    ASSERT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 500);
    // The copied items are not added a second time on top of the copied header: the total stays
    // 100.00 and not 200.00.
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "TOTITENS"), 100.0);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 100.0);
    ASSERT_EQ(e->qryPedidoIT.recordCount(), 1);
    EXPECT_TRUE(e->qryPedidoIT.fieldByName(QStringLiteral("NUMMAPIT")).isNull());
    ASSERT_EQ(gravar(*e), QString());
    EXPECT_EQ(valor(QStringLiteral("select max(NUMPED) from PEDIDO")).toInt(), primeiro + 1);
    // One category line for each of the two orders, so the copy saved lines of its own and did not
    // take over the first order's.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOEV")).toInt(), 2);
    // The original still points at map 77 and the copy alone has a null there, which makes the
    // count 1.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOIT where NUMMAPIT is null")).toInt(), 1);
}

}

namespace {

// The supplier's category and the place's cost centre start the classification of an order
// that has none, with the value to pay; one already typed is left alone.
TEST_F(EdicaoPedido, FornecedorELocalDaoCategoriaECentroPadrao)
{
    // The supplier's category is stored in the general database and not in the company's, hence
    // the other connection.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CONTAEV) values (500, 'Fornecedor', 'C9')"));
    empresa(QStringLiteral("update LOCAL set CONTACC = 'ADM' where LOCAL = '001'"));
    TEdicaoPedido e(nullptr, false, 1);
    e.btnIncluirClick();
    // The item comes before the supplier and the place, so there are already 40.00 to pay when
    // their default lines are created.
    item(e, 10, 1, 40);
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    campo(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    ASSERT_EQ(e.qryPedidoEV.recordCount(), 1);
    EXPECT_EQ(e.qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("C9"));
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoEV, "VALOR"), 40.0);
    ASSERT_EQ(e.qryPedidoCC.recordCount(), 1);
    EXPECT_EQ(e.qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).asString(), QStringLiteral("ADM"));
    // Going to another supplier and back fires the hook twice more, and neither time may add a
    // second line.
    campo(e.TabelaEdicao, "FORNECEDOR", 501);
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    EXPECT_EQ(e.qryPedidoEV.recordCount(), 1) << "a category already there is kept";
}

}

namespace {

// An OS item of 2 x 150.00 adds 300.00 whatever its service taxes, which follow the unit value;
// typed deductions recompute the ISS and leave the social-security base alone.
TEST_F(EdicaoPedido, ItemDeServicoTemImpostosForaDoValorBruto)
{
    // The rates are 5 % ISS, 1.5 % IRRF, and 11 % social security over a base of 20 % of the
    // value.
    empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, iss, irrf, AliquotaSegSocial, PercentualBaseSegSocial) "
                           "values (20, 'S20', 'Manutenção', 'S', 'N', 5, 1.5, 11, 20)"));
    TEdicaoPedido e(nullptr, false, 1, {}, PedidoDeServico());
    bool rotulo = false;
    for (QLabel *l : e.tbsPrincipal->findChildren<QLabel *>())
        rotulo = rotulo || l->text() == QString::fromUtf8("Nº Contrato/OS");
    EXPECT_TRUE(rotulo) << "the supplier's number of a service order is its contract";
    e.btnIncluirClick();
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    item(e, 20, 2, 150);
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 300.0);
    // The taxes are worked out on one unit of 150.00, not on the line's 300.00: 5 % is 7.50, 1.5 %
    // is 2.25, the base is 20 % = 30.00, and 11 % of that is 3.30.
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "ISS"), 7.5);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "IRRF"), 2.25);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "BaseSegSocial"), 30.0);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "ValorSegSocial"), 3.3);
    // The deduction lowers the ISS base alone: (150 - 50) x 5 % = 5.00.
    campo(e.qryPedidoIT, "DeduçõesISS", 50.0);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "ISS"), 5.0);
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "BaseSegSocial"), 30.0);
    // a typed base gives its value at the product's rate, unrounded
    campo(e.qryPedidoIT, "BaseSegSocial", 40.05);
    // 40.05 x 11 % = 4.4055; rounding to cents would give 4.41 and miss the tolerance.
    EXPECT_NEAR(numero(e.qryPedidoIT, "ValorSegSocial"), 4.4055, 1e-9);
    campo(e.qryPedidoIT, "LOCALIT", QStringLiteral("001"));
    EXPECT_EQ(e.qryPedidoIT.fieldByName(QStringLiteral("DESCLOCIT")).asString(), QStringLiteral("Matriz")) << "the item's place described";
    EXPECT_TRUE(ColunasDosItens(PedidoDeServico()).last().startsWith(QStringLiteral("DESCLOCIT\t15")));
    EXPECT_DOUBLE_EQ(numero(e.qryPedidoIT, "ISS"), 5.0) << "the base alone changes";
    e.qryPedidoIT.post();
    e.RecalcularTotais();
    EXPECT_DOUBLE_EQ(numero(e.TabelaEdicao, "TOTITENS"), 300.0);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString(), QString());
    // The kind is still empty on the new order. The record is posted directly here and not through
    // the save, so the number is given by hand.
    campo(e.TabelaEdicao, "NUMPED", 99);
    e.TabelaEdicao.post();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString(), QStringLiteral("OS")) << "every post writes the kind";
}

}

namespace {

// "Valor a pagar"'s button: the operation's terms in the calculator's dialog, and on OK the
// instalments written over those there were.
TEST_F(EdicaoPedido, BotaoDoValorAPagarGeraAsParcelasDaOperacao)
{
    // The operation asks for three equal monthly instalments with no down payment.
    empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, NUMPARCELA, COMENTRADA, PARCIGUAIS, PERIODO) "
                           "values ('P3', 'Tres vezes', 3, 'N', 'S', 'M')"));
    auto e = pedidoValido();
    campo(e->TabelaEdicao, "OPERACAO", QStringLiteral("P3"));
    int dialogos = 0;
    // The terms are accepted as the dialog offers them, so the result depends on the operation
    // alone.
    ui::ScopedModalRunner aceitar([&](QWidget *) {
        ++dialogos;
        return int(QDialog::Accepted);
    });
    e->btnPagarClick();
    EXPECT_EQ(dialogos, 1);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "VALOR"), 33.33);
    std::vector<double> outras;
    for (e->qryPedidoVC.first(); !e->qryPedidoVC.eof(); e->qryPedidoVC.next())
        outras.push_back(numero(e->qryPedidoVC, "VALOR"));
    // The first instalment is in the header and the other two are rows. 100 / 3 gives 33.33 each,
    // and the last takes the extra cent, so the order still passes the check on the instalments.
    EXPECT_EQ(outras, (std::vector<double>{33.33, 33.34}));
    EXPECT_EQ(gravar(*e), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOVC")).toInt(), 2);
}

// The tyre board's selection as a retreading order: one item per tyre in the board's order, the
// service product, quantity 1 and the tyre's text; the save points each history row at its item,
// and a text whose history id is not a number keeps the whole order out.
TEST_F(EdicaoPedido, PedidoDeRecapagemDosPneusSelecionados)
{
    // The existing parameters are cleared first, so the service products read are the ones
    // inserted next: 10 for retreading and 11 for repair.
    empresa(QStringLiteral("delete from PARFROTA"));
    empresa(QStringLiteral("insert into PARFROTA (ServRecapagem, ServConserto) values ('10', '11')"));
    // Tyre 298 refers to history 20, which has no row here; it is listed on the board and left out
    // of the selection.
    empresa(QStringLiteral("insert into PneuHis (ID_PneuHis, ID_Pneu) values (17, 1), (18, 2), (19, 3)"));
    db::Dataset pneus(QStringLiteral("qryPneus"));
    pneus.setConnection(&ModuloDados->Empresa);
    pneus.setLockType(db::LockType::ReadOnly);
    // Hides the fixture's linha() in this test and returns the select for one tyre. The blanks
    // after some of the pieces are deliberate, as the item's text must come out without them.
    const auto linha = [](const char *codigo, const char *id, const char *marca) {
        return QString::fromUtf8("select '001' as LocalDeEstoque, '%1' as [Código], '%2' as [Id Histórico], '%3' as Marca, "
                                 "'X  ' as Modelo, '275/80' as [Dimensão], 'Radial ' as [Construção]")
            .arg(QString::fromUtf8(codigo), QString::fromUtf8(id), QString::fromUtf8(marca));
    };
    const auto abrir = [&](const QStringList &linhas) {
        pneus.close();
        // The second column is the tyre's code, so the board's order does not depend on how the
        // union returns its rows.
        pneus.setSql(QStringLiteral("select * from (") + linhas.join(QStringLiteral(" union all ")) + QStringLiteral(") p order by 2"));
        pneus.open();
    };
    abrir({linha("295", "17", "Pirelli "), linha("296", "18", "Goodyear"), linha("297", "19", "Michelin"), linha("298", "20", "Outro")});
    db::DataSource fonte(&pneus);
    TGradeEdicao grade;
    grade.setDataSource(&fonte);
    grade.setMultiSelect(true);
    const auto selecionar = [&](std::initializer_list<int> linhas) {
        grade.selectionModel()->clearSelection();
        for (const int l : linhas)
            grade.selectionModel()->select(grade.model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Selected out of sequence on purpose: the items must still come out as 295, 296, 297.
    selecionar({2, 0, 1});
    EXPECT_EQ(sf::MontarDescricaoPneu(pneus), QString::fromUtf8("Pneu 295(17) Pirelli X 275/80 Radial")) << "each piece without its trailing blanks";

    TEdicaoPedido e(nullptr, false, 1);
    ASSERT_TRUE(e.PrepararPedidoDeServicoDePneus(grade, 1)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Pedido de recapagem de pneus"));
    // Asked relative to the editor because the window itself is never shown, and isVisible() would
    // be false for both buttons.
    EXPECT_FALSE(e.btnAplicar->isVisibleTo(&e));
    EXPECT_TRUE(e.btnOK->isVisibleTo(&e));
    EXPECT_FALSE(e.grdItens->selected().join(u'|').contains(QStringLiteral("IPI\t")));
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("001"));
    QStringList itens;
    for (e.qryPedidoIT.first(); !e.qryPedidoIT.eof(); e.qryPedidoIT.next())
        itens << e.qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).asString() + u'/' + e.qryPedidoIT.fieldByName(QStringLiteral("QTDE")).asString()
                     + u'/' + e.qryPedidoIT.fieldByName(QStringLiteral("COMPLEMENT")).asString();
    EXPECT_EQ(itens, (QStringList{QString::fromUtf8("10/1/Pneu 295(17) Pirelli X 275/80 Radial"), QString::fromUtf8("10/1/Pneu 296(18) Goodyear X 275/80 Radial"),
                                  QString::fromUtf8("10/1/Pneu 297(19) Michelin X 275/80 Radial")}));
    // priced by hand, classified, and saved by OK
    for (e.qryPedidoIT.first(); !e.qryPedidoIT.eof(); e.qryPedidoIT.next()) {
        // Each item was already posted by the preparation, so campo() reopens it for editing and
        // the post closes it. Three tyres at 50.00 make the 150.00 classified below.
        campo(e.qryPedidoIT, "Valor", 50);
        e.qryPedidoIT.post();
    }
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    // Replaces any line the editor may have created, so the classification is exactly the value to
    // pay.
    linha_(e.qryPedidoEV, "CONTAEV", QStringLiteral("C1"), 150);
    linha_(e.qryPedidoCC, "CONTACC", QStringLiteral("CC1"), 150);
    e.btnOK->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 1) << presenter.texts().join(u'\n').toStdString();
    // The join follows the saved link, and the filter demands that the item's text contain that
    // same history id in brackets. Three history rows linked to the wrong items would not be
    // counted.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PneuHis h join PEDIDOIT i on i.ID_ITEM = h.ID_PEDIDOIT "
                                   "where i.COMPLEMENT like '%(' + cast(h.ID_PneuHis as varchar(10)) + ')%'")).toInt(),
              3);

    // a history id that is no number: nothing of the order is kept
    abrir({linha("299", "x", "Pirelli")});
    // Selected again after the board was reopened with different rows, so the selection refers to
    // the new tyre.
    selecionar({0});
    TEdicaoPedido falha(nullptr, false, 1);
    // Kind 2 is the repair, with its own title and the second service product of the parameters,
    // where kind 1 gave the retreading.
    ASSERT_TRUE(falha.PrepararPedidoDeServicoDePneus(grade, 2));
    EXPECT_EQ(falha.windowTitle(), QStringLiteral("Pedido de conserto de pneus"));
    EXPECT_EQ(falha.qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).asInteger(), 11);
    campo(falha.qryPedidoIT, "Valor", 100);
    falha.qryPedidoIT.post();
    campo(falha.TabelaEdicao, "FORNECEDOR", 500);
    const double pagar = numero(falha.TabelaEdicao, "PAGAR");  // the repair product carries its IPI
    // Both lines must equal the value to pay, IPI included; otherwise a classification check would
    // refuse the order before the history id is looked at.
    linha_(falha.qryPedidoEV, "CONTAEV", QStringLiteral("C1"), pagar);
    linha_(falha.qryPedidoCC, "CONTACC", QStringLiteral("CC1"), pagar);
    falha.btnOK->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("não indica o histórico do pneu")))
        << presenter.texts().join(u'\n').toStdString();
    // The counts are those left by the first order, so neither the header nor the item of the
    // failed one remained.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOIT")).toInt(), 3);
}

// Two desks order one tyre's retreading at once: the first order takes the history row, the
// second is refused whole and leaves the first's link as it was.
TEST_F(EdicaoPedido, DuasEstacoesPedindoOMesmoPneu)
{
    empresa(QStringLiteral("delete from PARFROTA"));
    empresa(QStringLiteral("insert into PARFROTA (ServRecapagem, ServConserto) values ('10', '11')"));
    empresa(QStringLiteral("insert into PneuHis (ID_PneuHis, ID_Pneu) values (17, 1)"));
    db::Dataset pneus(QStringLiteral("qryPneus"));
    pneus.setConnection(&ModuloDados->Empresa);
    pneus.setLockType(db::LockType::ReadOnly);
    pneus.setSql(QString::fromUtf8("select '001' as LocalDeEstoque, '295' as [Código], '17' as [Id Histórico], 'Pirelli' as Marca, "
                                   "'X' as Modelo, '275/80' as [Dimensão], 'Radial' as [Construção]"));
    pneus.open();
    db::DataSource fonte(&pneus);
    TGradeEdicao grade;
    grade.setDataSource(&fonte);
    grade.setMultiSelect(true);
    grade.selectionModel()->select(grade.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto preparar = [&](TEdicaoPedido &e) {
        // Inside a lambda this assertion ends only the lambda; the test itself goes on to the next
        // statement.
        ASSERT_TRUE(e.PrepararPedidoDeServicoDePneus(grade, 1)) << presenter.texts().join(u'\n').toStdString();
        campo(e.qryPedidoIT, "Valor", 50);
        e.qryPedidoIT.post();
        campo(e.TabelaEdicao, "FORNECEDOR", 500);
        linha_(e.qryPedidoEV, "CONTAEV", QStringLiteral("C1"), 50);
        linha_(e.qryPedidoCC, "CONTACC", QStringLiteral("CC1"), 50);
    };
    TEdicaoPedido primeira(nullptr, false, 1), segunda(nullptr, false, 1);
    preparar(primeira);
    // The second order is prepared before the first is saved, so the tyre is still free when it is
    // chosen and the conflict can only be found at the save.
    preparar(segunda);
    primeira.btnOK->click();
    ASSERT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 1) << presenter.texts().join(u'\n').toStdString();
    // what the other desk sees is the first order's committed link
    db::Connection outra(QStringLiteral("outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // A new dataset is opened at each call, so the link is read from the database again after the
    // second attempt.
    const auto vinculo = [&outra] {
        db::Dataset d;
        d.setConnection(&outra);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select ID_PEDIDOIT from PneuHis where ID_PneuHis = 17"));
        d.open();
        return d.fieldByName(QStringLiteral("ID_PEDIDOIT")).asInteger();
    };
    // A single item exists at this point, so the highest id is the one the tyre must point to.
    const int item = valor(QStringLiteral("select max(ID_ITEM) from PEDIDOIT")).toInt();
    EXPECT_EQ(vinculo(), item);

    presenter.shown.clear();
    segunda.btnOK->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("já está vinculado a outro pedido")))
        << presenter.texts().join(u'\n').toStdString();
    // The refused order leaves no header and no item, and the link still names the first order's
    // item.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDO")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOIT")).toInt(), 1);
    EXPECT_EQ(vinculo(), item);
}

// "Realizar": the forecast picked in "Previsões" fills the order with its place, supplier and
// description, one line of its balance, its cost centres naming it, and a category line per
// category.
TEST_F(EdicaoPedido, RealizarUmaPrevisao)
{
    // The parameters are switched on before the editor is built; the check on Previsao right after
    // construction depends on them.
    empresa(QString::fromUtf8("update PARFN set [UsarPrevisão] = 'S', [UsarPrevisãoPedido] = 'S'"));
    // 902 falls in the same period with another value and description, so taking the wrong
    // forecast would show in the order.
    empresa(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) values "
                              "(901, 'Previsão', 500, '001', '2026-04-10', 100, 100, 100, 'Aluguel previsto'), "
                              "(902, 'Previsão', 500, '001', '2026-04-12', 50, 50, 50, 'Outra')"));
    empresa(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, 'A', 'CC1', 40), (901, 'B', 'CC2', 25), "
                           "(901, 'A', 'CC3', 35)"));
    auto e = std::make_unique<TEdicaoPedido>(nullptr, false, 1);
    ASSERT_NE(e->Previsao, nullptr);
    e->btnIncluirClick();
    campo(e->TabelaEdicao, "DATAVENC", QDateTime(QDate(2026, 4, 5), QTime()));
    // the forecasts of the months from the due date's; 901's lines picked
    int escolhas = 0;
    // The same window serves two uses. With Selecao set, the current row is the answer, so
    // locating 901 is enough; without it, the rows selected in the grid count. Any other window is
    // cancelled.
    ui::ScopedModalRunner escolha([&](QWidget *w) {
        ++escolhas;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Previsões"));
        auto *j = qobject_cast<TSelecionarPrevisao *>(w);
        if (!j)
            return int(ui::ModalResult::Cancel);
        db::Dataset &d = j->qryPrevisoes;
        if (j->Selecao) {
            d.locate(QStringLiteral("NUMINT"), 901, {});
            return int(ui::ModalResult::Ok);
        }
        // Counts the rows alongside the dataset, so the grid row selected is the one holding 901,
        // wherever the sort order puts it.
        int linha = 0;
        for (d.first(); !d.eof(); d.next(), ++linha)
            if (d.fieldByName(QStringLiteral("NUMINT")).asInteger() == 901)
                j->grdPrevisoes->selectionModel()->select(j->grdPrevisoes->model()->index(linha, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return int(ui::ModalResult::Ok);
    });
    e->lblRealizarClick();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), 500);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("001"));
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QString::fromUtf8("Observação")).asString(), QStringLiteral("Aluguel previsto"));
    ASSERT_EQ(e->qryPedidoIT.recordCount(), 1);
    EXPECT_DOUBLE_EQ(numero(e->qryPedidoIT, "VALOR"), 100);
    EXPECT_DOUBLE_EQ(numero(e->TabelaEdicao, "PAGAR"), 100);
    QStringList categorias, centros;
    for (e->qryPedidoEV.first(); !e->qryPedidoEV.eof(); e->qryPedidoEV.next())
        categorias << e->qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).asString() + u'=' + QString::number(numero(e->qryPedidoEV, "VALOR"));
    for (e->qryPedidoCC.first(); !e->qryPedidoCC.eof(); e->qryPedidoCC.next())
        centros << e->qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).asString() + u'/'
                       + e->qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).asString();
    // Unlike the standard payable, lines of one category are gathered even when apart: 40 + 35 =
    // 75 for A.
    EXPECT_EQ(categorias, (QStringList{QStringLiteral("A=75"), QStringLiteral("B=25")}));
    // The cost centres follow their categories, so CC3 of A comes ahead of CC2 of B although it
    // was inserted after it.
    EXPECT_EQ(centros, (QStringList{QStringLiteral("CC1/901"), QStringLiteral("CC3/901"), QStringLiteral("CC2/901")}));
    // a line's "Previsão" picked from the same period
    e->qryPedidoCC.first();
    // The forecast is cleared on one line so that the next call has to bring it back.
    campo(e->qryPedidoCC, "NUMPREV", QVariant());
    e->qryPedidoCC.post();
    EXPECT_TRUE(e->SelecionarPrevisaoDoCentro());
    EXPECT_EQ(escolhas, 2);
    EXPECT_EQ(e->qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).asInteger(), 901);
    // The pick may leave the line open for editing, and it is posted only in that case.
    if (e->qryPedidoCC.state() != db::DatasetState::Browse)
        e->qryPedidoCC.post();
    // the order saves with the forecast's lines
    campo(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 3, 2), QTime()));
    campo(e->TabelaEdicao, "ENTREGA", QDateTime(QDate(2026, 3, 20), QTime()));
    EXPECT_EQ(gravar(*e), QString());
    // All three lines reach the table with the forecast, including the one cleared and picked
    // again.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOCC where NUMPREV = 901")).toInt(), 3);
}

}

namespace {

// The layout follows the order's cost-centre lines: bound when every line names its category,
// separate when one does not, the company's choice when there is none; one page of the two.
TEST_F(EdicaoPedido, LayoutDaClassificacaoSegueAsLinhasDoPedido)
{
    // Order 7 names a category on both of its cost-centre lines, and order 8 leaves one null.
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, SITPED, Tipo, PAGAR) values (7, 500, 'A', 'Estoque', 10), "
                           "(8, 500, 'A', 'Estoque', 10)"));
    empresa(QStringLiteral("insert into PEDIDOCC (NUMPED, CONTACC, CONTAEV, VALOR) values (7, 'A', 'C1', 4), (7, 'B', 'C2', 6), "
                           "(8, 'A', 'C1', 4), (8, 'B', null, 6)"));
    empresa(QStringLiteral("insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (7, 'C1', 4), (7, 'C2', 6)"));
    struct Caso {
        const char *parametro;
        int pedido;  // 0: a new order
        bool vinculado;
    };
    // For the saved orders the company's parameter is set against the expected layout, so the
    // result can only come from their lines. For a new order the parameter decides.
    for (const Caso &c : {Caso{"N", 7, true}, Caso{"S", 8, false}, Caso{"S", 0, true}, Caso{"N", 0, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.parametro)).arg(c.pedido).toStdString());
        // Changed before the editor is built, so that it starts out with this case's choice.
        empresa(QStringLiteral("update PARFN set UsarCCVincCat = '%1'").arg(QLatin1String(c.parametro)));
        TEdicaoPedido e(nullptr, false, 2);
        if (c.pedido) {
            e.DefinirTextoDaChave(QString::number(c.pedido));
            e.BuscarRegistroDaChave();
        } else {
            e.btnIncluirClick();
        }
        EXPECT_EQ(e.LayoutVinculado(), c.vinculado);
        EXPECT_EQ(e.pgcPaginas->isTabVisible(e.pgcPaginas->indexOf(e.tbsCategoria)), c.vinculado);
        EXPECT_EQ(e.pgcPaginas->isTabVisible(e.pgcPaginas->indexOf(e.tbsClassificacao)), !c.vinculado);
        // There is one check box for both layouts, and it has to move to the page that is showing.
        EXPECT_EQ(e.cbxBaixarPrevisoes->parentWidget(), c.vinculado ? e.tbsCategoria : e.tbsClassificacao);
    }
    // the operator on the separate page stays on the classification when an order brings the other
    empresa(QStringLiteral("update PARFN set UsarCCVincCat = 'N'"));
    TEdicaoPedido e(nullptr, false, 2);
    e.DefinirTextoDaChave(QStringLiteral("8"));
    e.BuscarRegistroDaChave();
    // Order 8 shows the separate page, which disappears when order 7 is loaded; the current page
    // must pass to its bound counterpart and not to some other tab.
    e.pgcPaginas->setCurrentWidget(e.tbsClassificacao);
    e.DefinirTextoDaChave(QStringLiteral("7"));
    e.BuscarRegistroDaChave();
    EXPECT_EQ(e.pgcPaginas->currentWidget(), e.tbsCategoria);
    QStringList vistos;
    for (e.qryCC.first(); !e.qryCC.eof(); e.qryCC.next())
        vistos << e.qryCC.fieldByName(QStringLiteral("CONTACC")).asString();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("A")}) << "the first category's cost centres";
}

// In the bound layout the supplier brings its category with the place's cost centre, the dialog
// changes and adds a category with its cost centres, the page shows the current category's,
// a new value to pay rescales them all and the order saves without the question.
TEST_F(EdicaoPedido, LayoutVinculadoEditaCategoriasComSeusCentros)
{
    empresa(QStringLiteral("update PARFN set UsarCCVincCat = 'S'"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CONTAEV) values (500, 'Fornecedor', 'C1')"));
    empresa(QStringLiteral("update LOCAL set CONTACC = 'ADM' where LOCAL = '001'"));
    // The table of C2 splits its value 40 % to A and 60 % to B. C1 has no table and relies on the
    // place's cost centre.
    for (const auto &[centro, perc] : {std::pair{"A", 40}, std::pair{"B", 60}})
        empresa(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('C2', '%1', %2)").arg(QLatin1String(centro)).arg(perc));
    // Serves the full list of cost centres and the page's list of the current category. The latter
    // has no CONTAEV field, so the prefix is left out when the field is not found.
    const auto centros = [](db::Dataset &d) {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1%2=%3")
                     .arg(d.findField(QStringLiteral("CONTAEV")) ? d.fieldByName(QStringLiteral("CONTAEV")).asString() + u'/' : QString(),
                          d.fieldByName(QStringLiteral("CONTACC")).asString())
                     .arg(d.fieldByName(QStringLiteral("VALOR")).asFloat());
        return r;
    };
    TEdicaoPedido e(nullptr, false, 1);
    ASSERT_TRUE(e.LayoutVinculado());
    e.btnIncluirClick();
    campo(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 3, 2), QTime()));
    campo(e.TabelaEdicao, "ENTREGA", QDateTime(QDate(2026, 3, 20), QTime()));
    item(e, 10, 4, 25);
    campo(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    EXPECT_TRUE(e.qryPedidoCC.isEmpty()) << "the place alone adds nothing in the bound layout";
    campo(e.TabelaEdicao, "FORNECEDOR", 500);
    // The place was set earlier, so when the supplier brings category C1 its cost centre ADM is
    // known and takes the whole 100.
    EXPECT_EQ(centros(e.qryPedidoCC), QStringList{QStringLiteral("C1/ADM=100")});
    e.pgcPaginas->setCurrentWidget(e.tbsCategoria);
    EXPECT_EQ(centros(e.qryCC), QStringList{QStringLiteral("ADM=100")});

    // "Alterar": C1 down to 60; "Nova": C2 of 40, spread by its table
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *cls = qobject_cast<TEdicaoDocFinanceiroCls *>(w);
        if (!cls)
            return int(QDialog::Rejected);
        // NovaLinha tells which button opened the dialog, so a single runner answers both.
        if (cls->NovaLinha) {
            cls->qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("C2"));
            cls->qryEV.fieldByName(QStringLiteral("VALOR")).setValue(40.0);
            cls->btnRatear->click();
        } else {
            cls->qryEV.fieldByName(QStringLiteral("VALOR")).setValue(60.0);
            cls->qryCC.first();
            cls->qryCC.edit();
            // The category's only cost centre is lowered together with it, so that the two still
            // agree when OK is clicked.
            cls->qryCC.fieldByName(QStringLiteral("VALOR")).setValue(60.0);
            cls->qryCC.post();
        }
        cls->btnOk->click();
        // Returns what the dialog itself decided, so an OK that it refused would not pass for an
        // acceptance.
        return cls->result();
    });
    // Lowering C1 to 60 leaves 40 of the 100 unclassified, which the new category then covers; its
    // table turns 40 into 16 and 24.
    e.btnAlterarCategoria->click();
    e.btnNovaCategoria->click();
    EXPECT_EQ(centros(e.qryPedidoCC), (QStringList{"C1/ADM=60", "C2/A=16", "C2/B=24"}));
    EXPECT_EQ(centros(e.qryCC), (QStringList{"A=16", "B=24"})) << "the new category is the current one";
    // Moving to another category is enough for the page's list to change with it.
    e.qryPedidoEV.first();
    EXPECT_EQ(centros(e.qryCC), QStringList{QStringLiteral("ADM=60")});

    // 4 × 50.00: everything doubles
    e.qryPedidoIT.first();
    // The value to pay goes from 100 to 200, so the factor is 2 for each line: 60, 16 and 24
    // become 120, 32 and 48. The page's list has to follow as well.
    campo(e.qryPedidoIT, "Valor", 50.0);
    e.qryPedidoIT.post();
    EXPECT_EQ(centros(e.qryPedidoCC), (QStringList{"C1/ADM=120", "C2/A=32", "C2/B=48"}));
    EXPECT_EQ(centros(e.qryCC), QStringList{QStringLiteral("ADM=120")});
    presenter.shown.clear();
    EXPECT_EQ(gravar(e), QString());
    // There are two categories and three cost centres here, which would raise the question in the
    // separate layout.
    EXPECT_TRUE(presenter.shown.empty()) << "no question in the bound layout";
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PEDIDOCC where CONTAEV is not null")).toInt(), 3);

    // "Excluir" takes the current category with its cost centres
    e.qryPedidoEV.last();
    e.btnExcluirCategoria->click();
    EXPECT_EQ(centros(e.qryPedidoCC), QStringList{QStringLiteral("C1/ADM=120")});
    EXPECT_EQ(centros(e.qryCC), QStringList{QStringLiteral("ADM=120")});
}

// A category posted without cost centres in the bound layout is spread by its table.
TEST_F(EdicaoPedido, CategoriaPostadaNoLayoutVinculadoGanhaCentrosPelaTabela)
{
    empresa(QStringLiteral("update PARFN set UsarCCVincCat = 'S'"));
    for (const auto &[centro, perc] : {std::pair{"A", 40}, std::pair{"B", 60}})
        empresa(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('C2', '%1', %2)").arg(QLatin1String(centro)).arg(perc));
    TEdicaoPedido e(nullptr, false, 1);
    e.btnIncluirClick();
    item(e, 10, 1, 50);
    // Posting the category is all it takes: 40 % of 50 is 20 for A and 60 % is 30 for B.
    linha(e.qryPedidoEV, "CONTAEV", QStringLiteral("C2"), 50);
    QStringList linhas;
    for (e.qryPedidoCC.first(); !e.qryPedidoCC.eof(); e.qryPedidoCC.next())
        linhas << e.qryPedidoCC.fieldByName(QStringLiteral("CONTAEV")).asString() + u'/' + e.qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).asString()
                      + u'=' + QString::number(numero(e.qryPedidoCC, "VALOR"));
    EXPECT_EQ(linhas, (QStringList{"C2/A=20", "C2/B=30"}));
}

}

namespace {

// "Distribuir conforme os produtos": one category line per product category (the product's,
// else its group's, else the company's mask without dots), brought to the value to pay; bound,
// each category spread over its table. Without a value to pay it refuses.
TEST_F(EdicaoPedido, DistribuirConformeOsProdutos)
{
    // Gives product 11 a category through its group, product 10 one of its own, and product 14
    // neither, so each step of the search is met once.
    empresa(QStringLiteral("insert into TIPREF (TIPREF, CategoriaDeCusto) values ('G1', 'MAT')"));
    empresa(QStringLiteral("update REF set CategoriaDeCusto = 'FER' where Numref = 10"));
    empresa(QStringLiteral("update REF set TIPREF = 'G1' where Numref = 11"));
    empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CategoriaDeCusto) values (13, 'P13', 'Prego', 'G', 'N', 'FER')"));
    empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (14, 'P14', 'Cola', 'G', 'N')"));
    // FER is the one category with a table; MAT and the mask have none, so no cost centre can come
    // from them.
    for (const auto &[centro, perc] : {std::pair{"A", 40}, std::pair{"B", 60}})
        empresa(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('FER', '%1', %2)").arg(QLatin1String(centro)).arg(perc));
    // With comCategoria the rows are cost centres and show category/centre; without it they are
    // categories and show CONTAEV alone.
    const auto linhas = [](db::Dataset &d, bool comCategoria) {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << (comCategoria ? d.fieldByName(QStringLiteral("CONTAEV")).asString() + u'/' : QString())
                     + d.fieldByName(QString::fromLatin1(comCategoria ? "CONTACC" : "CONTAEV")).asString() + u'='
                     + QString::number(d.fieldByName(QStringLiteral("VALOR")).asFloat());
        return r;
    };
    for (const bool vinculado : {false, true}) {
        SCOPED_TRACE(vinculado);
        empresa(QStringLiteral("update PARFN set UsarCCVincCat = '%1'").arg(QLatin1String(vinculado ? "S" : "N")));
        TEdicaoPedido e(nullptr, false, 1);
        e.btnIncluirClick();
        presenter.shown.clear();
        // Clicked while the new order still has no items, hence no value to distribute.
        e.lblDistribuir->click();
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Valor não foi definido")));
        item(e, 10, 2, 10);   // FER 20
        item(e, 13, 1, 30);   // FER 30: one line with the other
        item(e, 11, 1, 40, 0.0);   // MAT by its group
        item(e, 14, 1, 10);   // the mask X.XX.XXX without dots
        e.RecalcularTotais();
        // 20 + 30 + 40 + 10 = 100, so the lines need no scaling and the expected categories are
        // the plain sums of the items.
        ASSERT_DOUBLE_EQ(e.Valor("PAGAR"), 100.0);
        (vinculado ? e.lblDistribuirVinculado : e.lblDistribuir)->click();
        // The two FER items are joined into 50. In the bound layout that gives cost centres of 20
        // and 30, which scaled from 50 up to 100 become 40 and 60.
        const QStringList categorias = linhas(e.qryPedidoEV, false);
        EXPECT_EQ(categorias, (QStringList{"FER=50", "MAT=40", "XXXXXX=10"}));
        if (vinculado)
            // FER's 50 spread 20/30, then the cost centres brought to the value to pay
            EXPECT_EQ(linhas(e.qryPedidoCC, true), (QStringList{"FER/A=40", "FER/B=60"}));
        else
            EXPECT_TRUE(e.qryPedidoCC.isEmpty());
    }
}

}
