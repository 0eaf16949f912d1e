// The purchase-order printouts on a new company of either engine: the orders waiting of each
// kind (only authorised ones when the company authorises orders), the question only after a
// print that went through, the marks written once for the orders still waiting, the login as a
// value, and the e-mail to the supplier only when the run is all his.
#include "CM/pedidos/ImpressaoPedidos.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// Runs the print window without a printer: the tests make the framework's calls themselves, read
// the prepared report and its datasets, and tell the window whether the print went through. Each
// run creates the preview, prepares it, passes the parameters and opens the datasets, in that
// order, and ends by closing the preview. The answers queued in the presenter decide whether
// AposImprimir writes the marks, and Situacoes() reads them back from the PEDIDO table. The two
// descriptions, for orders and for OS, go through the same window class.
class ImpressaoPedidos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, EMAIL) values (500, 'Fornecedor Um', "
                                                  "'um@forn.com'), (501, 'Fornecedor Dois', 'dois@forn.com')"));
        // Orders 1, 2 and 3 wait with 'I' and differ in Tipo (null, 'Estoque', empty) and in
        // authorisation; 4 is already 'J' and 5 is the only 'OS'. Order 1 has product 10 twice at
        // the same price, so that grouping has something to add up.
        for (const QString &sql : {
                 QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G')"),
                 QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"),
                 QStringLiteral("update PEMPRESA set [SetorMapaCotação] = 'Compras'"),
                 QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Email) values (500, 'Ana', 'Compras', 'ana@forn.com')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, SITPED, SITIMP, Tipo, Autorizado) values "
                                "(1, 500, '001', 'A', 'I', null, 'S'), (2, 500, '001', 'A', 'I', 'Estoque', null), "
                                "(3, 500, '001', 'A', 'I', '', 'S'), (4, 500, '001', 'A', 'J', 'Estoque', 'S'), "
                                "(5, 501, '001', 'A', 'I', 'OS', 'S')"),
                 QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 10, 2, 5), (1, 10, 3, 5), (5, 10, 1, 150)"),
             })
            ModuloDados->Empresa.execute(sql);
    }
    static QString Situacoes()
    {
        // A dataset of its own reads what is stored, not what the window holds in memory. The
        // order by NUMPED makes the n-th letter the status of order n.
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select SITIMP from PEDIDO order by NUMPED"));
        d.open();
        QStringList s;
        for (d.first(); !d.eof(); d.next())
            s << d.field(0).asString();
        return s.join(u',');
    }
    // One run as the framework makes it; the orders it lists.
    static QList<int> Imprimir(TImpressaoPedidos &janela, bool ok, QString *operador = nullptr)
    {
        // The preview is assigned before the other steps, which take no argument and work on what
        // the window holds.
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        // The cast is unchecked and relies on TImpressaoPedidos creating this type of preview.
        auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(janela.TelaDeVisualizacao);
        // the built-in model run by the engine: its "detPedido" band lists the orders
        EXPECT_TRUE(tela->Preparar());
        QList<int> lidos;
        for (tela->Pedidos.first(); !tela->Pedidos.eof(); tela->Pedidos.next())
            lidos << tela->Pedidos.fieldByName(QStringLiteral("NUMPED")).asInteger();
        // Sorted so that the expected lists don't depend on the order in which the report reads
        // the rows.
        std::sort(lidos.begin(), lidos.end());
        // Has to be read before the preview is closed below; callers that don't need the login
        // pass nothing.
        if (operador)
            *operador = tela->Relatorio.variables().find(QStringLiteral("Operador"))->value.toString();
        // The question and the marks come from this call, with false standing for a print that
        // failed. It runs while the preview is still open, and "lidos" holds plain numbers that
        // outlive it.
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return lidos;
    }
    // Takes the answers to the questions beforehand in "answers" and keeps each message in
    // "shown".
    ui::RecordingPresenter presenter;
};

// The built-in model heads each order with its branch (the company's root and the branch's
// establishment, the telephone in its form) and closes it with the totals, the payment terms,
// the notice and the buyer's signature; a service order with its retentions and clauses.
TEST_F(ImpressaoPedidos, ModeloEmbutidoComFilialTotaisEAssinaturas)
{
    // The statements depend on their order: the retentions are set on order 5 while it has one
    // item, so the item of product 12, inserted later, doesn't get them too. The amounts agree
    // with each other: 150 + 2 × 100 = 350, which is also 200 + 150 by category and 350 in the
    // cost centre.
    for (const QString &sql : {
             QStringLiteral("update LOCAL set FILIAL = '01' where LOCAL = '001'"),
             QStringLiteral("delete from FILIAL"),
             QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, TELEFONE, FAX) values ('01', 'Matriz SA', '0002', '1132104455', '12')"),
             QStringLiteral("update PEMPRESA set CGC = '12345678000195'"),
             QStringLiteral("insert into OPERADOR (Numero, NOME) values (77, 'Bruna Compras')"),
             QStringLiteral("update PEDIDO set Comprador = 77, TOTITENS = 25, PAGAR = 27, FRETE = 2 where NUMPED = 1"),
             QStringLiteral("update Pedidoit set IPI = 0.5 where NUMPED = 1"),
             QStringLiteral("update Pedidoit set ISS = 7.5, IRRF = 2.25, ValorSegSocial = 3.3 where NUMPED = 5"),
             // the fee withheld only on products subject to it
             QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, SujeitoRetencaoTFFonte) values (12, 'S12', 'Limpeza', 'S', 'S')"),
             QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (5, 12, 2, 100)"),
             QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.1', 'Serviços'), ('3.2', 'Manutenção')"),
             QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Obras')"),
             QStringLiteral("insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (5, '3.1', 200), (5, '3.2', 150)"),
             QStringLiteral("insert into PEDIDOCC (NUMPED, CONTACC, CONTAEV, VALOR) values (5, '10', '3.1', 350)"),
         })
        ModuloDados->Empresa.execute(sql);
    // The same steps as Imprimir() but without AposImprimir, so nothing is asked or marked. The
    // preview stays open for the checks, and the caller has to close it.
    const auto preparar = [](TImpressaoPedidos &janela) {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        EXPECT_TRUE(janela.TelaDeVisualizacao->Preparar());
        return janela.TelaDeVisualizacao;
    };
    TImpressaoPedidos janela(cm::ImpressaoDePedidos());
    TVisualizacaoDeRelatorio *tela = preparar(janela);
    // The first eight digits come from the company's CGC and 0002 from the branch, replacing the
    // 0001 of the CGC. value(0) gives an empty text when the report lacks the object, so the check
    // fails without reading outside the list.
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memCNPJFilial")).value(0), QStringLiteral("CNPJ: 12345678/0002"));
    // The ten digits 1132104455 become (11) 3210-4455, while a number as short as the fax '12' is
    // printed as it stands.
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTelefoneFilial")).value(0), QStringLiteral("Fone: (11) 3210-4455   Fax: 12"));
    // 0.5 on each unit, over 2 + 3 units in the two rows of order 1, makes 2.50.
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memIPI")).value(0), QStringLiteral("Total IPI: 2,50")) << "IPI times quantity";
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTotal")).value(0), QStringLiteral("Total da OC: 27,00"));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memComprador")).value(0), QStringLiteral("Bruna Compras"));
    // The name in the notice is the DESCFIL of the branch, not the description of the place.
    EXPECT_TRUE(testsupport::textos(tela->Preparado(), QStringLiteral("memRecusa")).value(0).startsWith(QStringLiteral("A Matriz SA poderá recusar")));
    janela.EncerrarTelaDeVisualizacao();

    TImpressaoPedidos os(cm::ImpressaoDePedidosOS());
    tela = preparar(os);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memISS")).value(0), QStringLiteral("ISS retido: 7,50"));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memINSS")).value(0), QStringLiteral("INSS retido: 3,30"));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memClausula4")).size(), 1);
    EXPECT_TRUE(testsupport::textos(tela->Preparado(), QStringLiteral("memObra")).value(0).startsWith(QStringLiteral("Obra : 001 Matriz")));
    // One line for each PEDIDOEV row, with its description taken from EVENTO; the values below
    // come in the same sequence.
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memCategoria")),
              (QStringList{QString::fromUtf8("CATEGORIA: 3.1 Serviços"), QString::fromUtf8("CATEGORIA: 3.2 Manutenção")}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memValorCategoria")), (QStringList{QStringLiteral("200,00"), QStringLiteral("150,00")}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memCentroDeCusto")), QStringList{QStringLiteral("CENTRO DE CUSTO: 10 Obras")});
    os.EncerrarTelaDeVisualizacao();

    // 2 × 100.00 of the subject product at 4.65%, from a supplier outside the simple regime
    // (empty counting as outside); one inside it withholds nothing
    for (const auto &[regime, tf] : {std::pair{"null", "TF retida: 9,30"}, std::pair{"' '", "TF retida: 9,30"},
                                     std::pair{"'1'", "TF retida: 9,30"}, std::pair{"'2'", "TF retida: 0,00"}}) {
        // The value is put into the SQL with its own quotes, since null must go without them.
        // Product 10 is not marked as subject to the fee, so its 150.00 stays out: with it the
        // base would be 350.00 instead of 200.00.
        ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set TipoSimplesNacional = %1 where NUMCAD = 501").arg(QLatin1String(regime)));
        // A new window for each regime, so that its datasets are opened after the update.
        TImpressaoPedidos outra(cm::ImpressaoDePedidosOS());
        tela = preparar(outra);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTF")).value(0), QString::fromLatin1(tf)) << regime;
        outra.EncerrarTelaDeVisualizacao();
    }
}

TEST_F(ImpressaoPedidos, PerguntaSoAposImprimirERegistraOsQueEsperam)
{
    // The apostrophe shows whether the login travels as a value: quoted or doubled on the way, it
    // would no longer compare equal below.
    ModuloDados->UsuarioOperador = QStringLiteral("D'Ávila");
    TImpressaoPedidos janela(cm::ImpressaoDePedidos());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Impressão de pedidos"));
    EXPECT_FALSE(janela.cbxItensAgrupados->isHidden());
    // a failed print asks nothing and marks nothing
    presenter.answers = {ui::ModalResult::Yes};
    QString operador;
    // Null, empty and 'Estoque' all count as orders that are not OS. Order 2 is listed without
    // authorisation because the company doesn't ask for it yet.
    EXPECT_EQ(Imprimir(janela, false, &operador), (QList<int>{1, 2, 3}));
    EXPECT_EQ(operador, QStringLiteral("D'Ávila")) << "the login as typed, no quotes of its own";
    // A Yes was already queued, so a question asked by mistake would also show in the marks.
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(Situacoes(), QStringLiteral("I,I,I,J,I"));
    // No keeps them waiting; Yes marks the three
    presenter.answers = {ui::ModalResult::No};
    Imprimir(janela, true);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Foram impressos 3 pedidos. Você deseja registrar a impressão ?"));
    EXPECT_EQ(Situacoes(), QStringLiteral("I,I,I,J,I"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(janela, true);
    // Order 4 was 'J' from the start, and 5 keeps its 'I' because an OS isn't part of this run.
    EXPECT_EQ(Situacoes(), QStringLiteral("J,J,J,J,I"));
    // a reprint lists the printed ones and asks nothing
    janela.cbxReimpressao->setChecked(true);
    // Emptied so that the check after the reprint sees only what the reprint itself shows.
    presenter.shown.clear();
    EXPECT_EQ(Imprimir(janela, true), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(presenter.shown.empty());
    // an order another desk took back meanwhile is not written again
    ModuloDados->Empresa.execute(QStringLiteral("update PEDIDO set SITIMP='N' where NUMPED = 1"));
    // Of the three only 5 still waits: 1 is now 'N' and 2 already 'J', hence the result 1. Order 5
    // is an OS, so the kind of order plays no part here.
    EXPECT_EQ(cm::RegistrarImpressaoDosPedidos({1, 2, 5}), 1);
    EXPECT_EQ(Situacoes(), QStringLiteral("N,J,J,J,J"));
}

TEST_F(ImpressaoPedidos, OSEAutorizacaoEscolhemOsPedidos)
{
    TImpressaoPedidos os(cm::ImpressaoDePedidosOS());
    EXPECT_EQ(os.windowTitle(), QStringLiteral("Impressão de OS"));
    EXPECT_TRUE(os.cbxItensAgrupados->isHidden());
    presenter.answers = {ui::ModalResult::No};
    EXPECT_EQ(Imprimir(os, false), (QList<int>{5}));

    // The lower-case 's' has to count as yes too. As the table is changed directly, the company's
    // parameters are reopened before the next window is built.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarAutorizacaoPedidoDeCompra = 's'"));
    ModuloDados->ReabrirParametrosEmpresa();
    TImpressaoPedidos janela(cm::ImpressaoDePedidos());
    EXPECT_EQ(Imprimir(janela, false), (QList<int>{1, 3})) << "order 2 has no authorisation";
    // the items summed by product and price
    janela.cbxItensAgrupados->setChecked(true);
    // The steps are written out because Imprimir() would close the preview, and its datasets are
    // still needed below.
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    janela.PrepararTelaDeVisualizacao();
    janela.PassarParametros();
    janela.AbrirDataSets();
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(janela.TelaDeVisualizacao);
    // Itens follows the current order, so the cursor is put on order 1 first. Its rows of 2 and 3
    // units at price 5 become one row of 5.
    ASSERT_TRUE(tela->Pedidos.locate(QStringLiteral("NUMPED"), 1));
    ASSERT_EQ(tela->Itens->recordCount(), 1);
    EXPECT_DOUBLE_EQ(tela->Itens->fieldByName(QStringLiteral("QTDE")).asFloat(), 5.0);
    // one supplier in the run: his e-mail and his purchasing contact's
    const auto [para, copia] = TImpressaoPedidos::DestinatariosDoFornecedor(tela->Pedidos, {}, {});
    // The address comes from CADASTRO. The copy goes to the contact whose Setor, 'Compras', equals
    // the SetorMapaCotação set in PEMPRESA.
    EXPECT_EQ(para, QStringLiteral("um@forn.com"));
    EXPECT_EQ(copia, QStringLiteral("ana@forn.com"));
    janela.EncerrarTelaDeVisualizacao();
    // two suppliers: the framework's recipients stay
    ModuloDados->Empresa.execute(QStringLiteral("update PEDIDO set FORNECEDOR = 501 where NUMPED = 3"));
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    janela.PrepararTelaDeVisualizacao();
    janela.PassarParametros();
    janela.AbrirDataSets();
    tela = static_cast<TImpressaoPedidosVisualizacao *>(janela.TelaDeVisualizacao);
    // The run now holds order 1 of supplier 500 and order 3 of supplier 501, so the two recipients
    // passed in, both empty here, come back unchanged.
    EXPECT_EQ(TImpressaoPedidos::DestinatariosDoFornecedor(tela->Pedidos, {}, {}), std::make_pair(QString(), QString()));
    janela.EncerrarTelaDeVisualizacao();
}

}
