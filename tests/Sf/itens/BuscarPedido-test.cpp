// "Buscar pedido": what is left of the chosen orders comes into the document with their header
// and financial data, on a real company's purchase, service, sales and production orders; a
// failure part-way leaves the document as it was.
#include "Sf/itens/BuscarPedido.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>

#include <cmath>
#include <map>
#include <memory>

using namespace sf;
using namespace Qt::StringLiterals;

namespace buscarpedido_teste {

// Drives the fetching of open orders into a document, from its pure rules up to the whole
// operation on a seeded database. The first tests cover the dispatch by side and type, the
// quantities left, the selection's SQL and the merging of a shipment's financial data. The
// database tests replace the order list with a callback that picks rows, run BuscarPedido on an
// editor and read the items, header and instalments back from its datasets. That callback is
// shared state, so each test that installs one puts the earlier one back at the end.
TEST(BuscarPedido, DespachoPorLadoETipo)
{
    // The side counts as much as the type: the expected entry is looked up by the pair. The last
    // column is the initial state of the check box that restricts the fetch to the marked items.
    const struct {
        bool receber;
        int tipo;
        CaminhoDoPedido caminho;
        const char *titulo;
        bool marcados;
    } casos[] = {
        {true, 31, CaminhoDoPedido::ProducaoAProduzir, "Pedidos para produção", false},
        {true, 33, CaminhoDoPedido::Expedicao, "Itens produzidos para este cliente", false},
        {true, 14, CaminhoDoPedido::PedidosDeVenda, "Pedidos em aberto", true},
        {false, 32, CaminhoDoPedido::BaixaDeProducao, "Itens em produção", false},
        {false, 0, CaminhoDoPedido::Simplificados, "Pedidos em aberto", false},
        {false, 7, CaminhoDoPedido::PedidosDeCompra, "Pedidos em aberto", true},
    };
    for (const auto &c : casos) {
        const DespachoDoPedido &d = DespachoDoPedidoDoTipo(c.receber, c.tipo);
        EXPECT_EQ(d.Caminho, c.caminho) << c.tipo;
        EXPECT_EQ(QString::fromUtf8(d.Titulo), QString::fromUtf8(c.titulo)) << c.tipo;
        EXPECT_EQ(d.ItensMarcados, c.marcados) << c.tipo;
    }
}

// Rows of one product in delivery order against what was already delivered and invoiced.
TEST(BuscarPedido, QuantidadesAtendidasPorTipo)
{
    // Delivered and invoiced are totals of the product, repeated on each of its rows, not amounts
    // of the row itself; that is why rows of 10 and 5 both carry 12.
    const auto linha = [](int produto, double qtde, double entregue, double faturada, const char *complemento = "") {
        return LinhaDoPedido{produto, QString::fromUtf8(complemento), qtde, entregue, faturada};
    };
    // The type decides what is deducted. For 10 ordered, 4 delivered and 6 invoiced, type 28
    // leaves 10 - 4 = 6, while types 7 and 30 leave 10 - 6 = 4. With 12 delivered and nothing
    // invoiced, type 14 spends the row of 10 and takes the remaining 2 from the row of 5, while
    // type 30 leaves both rows whole. An excess never passes to another product or complement, and
    // results are rounded to four decimals.
    const struct {
        int tipo;
        std::vector<LinhaDoPedido> linhas;
        std::vector<double> esperado;
    } casos[] = {
        // 10 and 5 with 12 delivered: the earliest row is spent, 3 are left of the second
        {14, {linha(1, 10, 12, 0), linha(1, 5, 12, 0)}, {0, 3}},
        {30, {linha(1, 10, 12, 0), linha(1, 5, 12, 0)}, {10, 5}},
        {28, {linha(1, 10, 12, 0), linha(1, 5, 12, 0)}, {0, 3}},
        // 10 units, 4 delivered and 6 invoiced
        {7, {linha(1, 10, 4, 6)}, {4}},
        {28, {linha(1, 10, 4, 6)}, {6}},
        {30, {linha(1, 10, 4, 6)}, {4}},
        // another product or complement starts its own run
        {14, {linha(1, 10, 12, 0), linha(2, 5, 1, 0), linha(2, 5, 1, 0, "azul")}, {0, 4, 4}},
        {14, {linha(1, 1.23456, 0, 0)}, {1.2346}},
    };
    for (const auto &c : casos) {
        const std::vector<double> r = QuantidadesRestantes(c.tipo, c.linhas);
        // Stops here on a wrong size, since the loop would otherwise read past the end of one of
        // the vectors.
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << "tipo " << c.tipo << " linha " << i;
    }
}

TEST(BuscarPedido, CondicaoDaSelecaoLigaOsValores)
{
    const std::vector<LinhaEscolhida> linhas{{71, 901, QString()}, {72, 902, QString::fromUtf8("d'água")}};
    // Without the marked items only the order number matters, so each chosen line needs one
    // parameter.
    const CondicaoDaSelecao so = MontarCondicaoDaSelecao(linhas, false, u"i.NUMPED"_s, u"i.NUMREF"_s, u"i.COMPLEMENT"_s);
    EXPECT_EQ(so.Texto, u"(i.NUMPED = :SEL0 or i.NUMPED = :SEL1)"_s);
    const CondicaoDaSelecao marcados = MontarCondicaoDaSelecao(linhas, true, u"i.NUMPED"_s, u"i.NUMREF"_s, u"i.COMPLEMENT"_s);
    // The complement must travel as a bound value: the quote in "d'água" would end a literal if it
    // were written into the SQL.
    EXPECT_FALSE(marcados.Texto.contains(u"água"_s)) << marcados.Texto.toStdString();
    // Two lines with order, product and complement each make 2 × 3 = 6 parameters. The empty
    // complement of the first line takes its place too, so the second line's is at index 5.
    ASSERT_EQ(marcados.Parametros.size(), 6u);
    EXPECT_EQ(marcados.Parametros[5].second.toString(), QString::fromUtf8("d'água"));
    const CondicaoDaSelecao ids = MontarListaDeIds(u"i.Id_item"_s, {4, 9});
    EXPECT_EQ(ids.Texto, u"i.Id_item in (:ID0, :ID1)"_s);
    // An empty list has to match no row. An empty "in ()" is a syntax error in PostgreSQL, and
    // leaving the condition out would select everything.
    EXPECT_EQ(MontarListaDeIds(u"i.Id_item"_s, {}).Texto, u"1 = 0"_s);
}

// The shipment's merge: shares, instalments by date with their number, the cash entry first,
// sellers' observations once.
TEST(BuscarPedido, FusaoDaExpedicao)
{
    FusaoDaExpedicao f;
    // The caller multiplies by the item's share of its order before adding: one item stands for 30
    // % and, further down, another for 20 %, so each merged amount should come to half of the
    // order's.
    const double parte = 0.3;
    f.Frete += 100 * parte;
    // Negative expenses keep their sign: -20 × 0.3 = -6.
    f.Despesas += -20 * parte;
    f.SomarEntrada(u"Q"_s, QDate(2027, 1, 5), 50 * parte);
    f.SomarParcela(u"P"_s, QDate(2027, 2, 5), u"NFe"_s, u"1"_s, 7, 100 * parte);
    // Added after the February instalment although it falls due earlier, so the result shows the
    // sorting by date and not the order of the calls.
    f.SomarParcela(u"P"_s, QDate(2027, 1, 20), u"NFe"_s, u"1"_s, QVariant(), 80 * parte);
    // a second item of the same order, the same dates
    f.SomarEntrada(u"Q"_s, QDate(2027, 1, 5), 50 * 0.2);
    // Same state, date and number as before, so it adds to that instalment: 30 + 20 = 50.
    f.SomarParcela(u"P"_s, QDate(2027, 2, 5), u"NFe"_s, u"1"_s, 7, 100 * 0.2);
    f.SomarCategoria(u"1.01"_s, 60 * parte);
    f.SomarCategoria(u"1.01"_s, 60 * 0.2);
    f.SomarCentro(u"1.01"_s, u"CC1"_s, 60 * parte);
    f.SomarVendedor(3, 100 * parte, u"Comissão dobrada"_s);
    // The seller's share adds up to 50, while the repeated observation must not be listed twice.
    f.SomarVendedor(3, 100 * 0.2, u"Comissão dobrada"_s);

    EXPECT_NEAR(f.Frete, 30, 1e-9);
    EXPECT_NEAR(f.Despesas, -6, 1e-9);
    const auto v = f.Vencimentos();
    // Five calls give three due dates: the entry of 15 + 10 = 25, the January instalment and the
    // merged February one.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Situacao, u"Q"_s); // the entry stays the document's entry
    EXPECT_NEAR(v[0].Valor, 25, 1e-9);
    EXPECT_EQ(v[1].Data, QDate(2027, 1, 20));
    EXPECT_EQ(v[2].Data, QDate(2027, 2, 5));
    EXPECT_NEAR(v[2].Valor, 50, 1e-9);
    // Merging keeps the instalment's number, which the January one does not have.
    EXPECT_EQ(v[2].Numero.toInt(), 7);
    ASSERT_EQ(f.Categorias.size(), 1u);
    EXPECT_NEAR(f.Categorias[0].second, 30, 1e-9);
    ASSERT_EQ(f.Vendedores.size(), 1u);
    EXPECT_NEAR(f.Vendedores[0].Participacao, 50, 1e-9);
    EXPECT_EQ(f.Vendedores[0].Observacoes, QStringList{u"Comissão dobrada"_s});
}

// Purchase orders of supplier 10 at local 001:
//  71: 10 and then 5 units of 901 (12 already delivered), 4 of 902 with complement "d'água";
//      freight 5, discount 2, other 1, an entry of 10 and an instalment, category 1.01;
//  72: 2 units of 902, freight 3, an instalment on the same date, category 1.02;
//  73: a service order of 1,000.00 (IPI 50.00 inside) of which 400.00 were delivered.
// Sales order 81 of customer 20: 5 units of 901 at 7.00, its due dates moving with the issue date;
// 82 the same with fixed due dates. Production order 91 of customer 20.
class BuscarPedidoNoBanco : public ModuloConectado {
protected:
    // Orders, products and parties get fixed numbers so the tests can name them, while the ids of
    // the order lines come from the database and are read back where needed.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The 12 units delivered of product 901 all name the first line of order 71, which asked
        // for only 10; the other 2 must be carried over to the second line by the code under test.
        // The service delivery is worth 380 + 20 of IPI = 400. Branch and location are inserted
        // only if absent, as the base fixture may already have them. Order 81's instalment has no
        // payment state on purpose.
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso', 'G'), (902, 'Arruela', 'G'), (903, 'Montagem', 'S'), "
            "(904, 'Mesa', 'G'), (905, 'Tampo', 'G'), (906, 'Pé', 'G'), (907, 'Manual', 'G')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'FOR')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (20, 'CLI')\n"
            "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, SITPED, LOCAL, Tipo, PAGAR, FRETE, DESCONTO, OUTROS, VALOR, DATAVENC, "
            "SITPGTO, BASEVENC, OBS) values "
            "(71, 10, '2027-01-01', 'A', '001', 'Estoque', 40, 5, 2, 1, 10, '2027-01-10', 'P', '1', 'Pedido 71'), "
            "(72, 10, '2027-01-01', 'A', '001', 'Estoque', 6, 3, 0, 0, 0, null, 'P', '1', 'Pedido 72'), "
            "(73, 10, '2027-01-01', 'A', '001', 'OS', 1000, 0, 0, 0, 0, null, 'P', '1', 'Serviço')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI, COMPLEMENT, ENTREGA) values "
            "(71, 901, 10, 2.5, 0, null, '2027-01-02'), (71, 901, 5, 2.5, 0, null, '2027-01-03'), "
            "(71, 902, 4, 3, 0, 'd''água', '2027-01-04'), (72, 902, 2, 3, 0, null, '2027-01-05'), "
            "(73, 903, 1, 950, 50, null, '2027-01-06')\n"
            "insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (71, '2027-02-01', 20), (72, '2027-02-01', 5)\n"
            "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (71, '1.01', 60), (72, '1.02', 6)\n"
            "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (71, '1.01', 'CC1', 60)\n"
            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, TIPMOV, SITPGTO) values (700, 'Entrada', 10, 'E', 'P')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) select 700, 901, 12, 2.5, 71, min(ID_ITEM) from Pedidoit where NUMPED = 71\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, PEDIDO, Id_ItemPedidoIt) select 700, 903, 1, 380, 20, 73, ID_ITEM from Pedidoit where NUMPED = 73\n"
            "insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, SITPED, LOCAL, VALORLCTO, TOTITENS, VALOR, DATAVENC, SITPGTO, BASEVENC, "
            "VencimentoFixo, OBSERVACAO) values "
            "(81, 20, '2027-01-01', 'A', '001', 35, 35, 5, '2027-01-10', 'P', '1', 'N', 'Venda 81'), "
            "(82, 20, '2027-01-01', 'A', '001', 14, 14, 4, '2027-01-10', 'P', '1', 'S', 'Venda 82')\n"
            "insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, ValorBruto, Desconto, IPI, Frete, ENTREGA) values "
            "(81, 901, 5, 7, 7, 0, 0, 0, '2027-01-02'), (82, 902, 2, 7, 7, 0, 0, 0, '2027-01-02')\n"
            "insert into PEDVENDAVC (NUMPED, DATAVENC, VALOR, Sitpgto) values (81, '2027-02-01', 30, null), (82, '2027-02-01', 10, 'P')\n"
            "insert into PedVendaVnd (NUMPED, Vendedor, \"Participação\") values (81, 3, 100)\n"
            // a production order: the table (904) of a top (905), two legs (906) and an accessory manual (907)
            "insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, SITPED, LOCAL, Tipo, VALORLCTO, TOTITENS, FRETE, VALOR, DATAVENC, SITPGTO, BASEVENC) "
            "values (91, 20, '2027-01-01', 'A', '001', 'Produção', 1000, 1000, 100, 0, '2027-01-10', 'P', '1')\n"
            "insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, VALORCUSTO, IPI, ValorST, ENTREGA) values (91, 904, 10, 100, 60, 0, 0, '2027-01-02')"));
        // The components point to the table's line through ComponenteDE, so its generated id has
        // to be read before they can be inserted.
        const int mesa = Valor(u"select Id_item from PEDVENDAIT where NUMPED = 91 and NUMREF = 904"_s).toInt();
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, ComponenteDE, ACESSORIO, ENTREGA) values "
            "(91, 905, 10, 0, %1, 'N', '2027-01-02'), (91, 906, 40, 0, %1, 'N', '2027-01-02'), (91, 907, 10, 0, %1, 'S', '2027-01-02')")
                                            .arg(mesa));
    }
    // Enters edit mode only when needed, so several calls in a row build up one pending record.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // Reads the database itself, so it sees saved rows and not what an editor still holds in
    // memory.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The list rows of the given orders (and products) are chosen.
    struct Escolha {
        std::vector<std::pair<int, int>> pedidos; // order, product (0: any)
        bool marcados = false;
        // False plays the user closing the list without confirming; the chosen rows and the check
        // box are handed over all the same, so BuscarPedido has to ignore them.
        bool confirmar = true;
        // Counts how often the list was opened; 0 shows that the operation stopped before asking.
        int vezes = 0;
        bool marcadosMostrados = false;
    };
    // Builds the callback that stands in for the list window. It holds the test's Escolha by
    // reference, so a test can change the choice between two calls, and the Escolha must outlive
    // the time the callback is installed.
    EscolhaDosPedidos Escolher(Escolha &escolha)
    {
        return [&escolha](TEdicaoDocFinanceiro &, db::Dataset &lista, const DespachoDoPedido &, bool &marcados,
                          std::vector<int> &linhas) {
            ++escolha.vezes;
            escolha.marcadosMostrados = marcados;
            // Some lists may have one row per order and no product column; the product asked for
            // is then ignored.
            const char *item = lista.findField(u"Produto"_s) ? "Produto" : nullptr;
            for (const auto &[pedido, produto] : escolha.pedidos)
                for (lista.first(); !lista.eof(); lista.next())
                    if (lista.fieldByName(u"Pedido"_s).asInteger() == pedido
                        && (produto == 0 || !item || lista.fieldByName(QString::fromUtf8(item)).asInteger() == produto)) {
                        // Rows are reported by record number, so the numbers are valid only for
                        // the list as it is opened now.
                        linhas.push_back(lista.recNo());
                        // A named product takes its first matching row only; product 0 goes on and
                        // takes every row of the order.
                        if (produto != 0)
                            break;
                    }
            marcados = escolha.marcados;
            return escolha.confirmar;
        };
    }
    struct Item {
        int produto;
        double qtde, valor;
        QString complemento;
    };
    // Walks the live dataset and leaves it past the last row, so callers must position it again
    // before reading fields. The complement's column is COMPLEMENT in payables and COMPLEMENTO in
    // receivables.
    static std::vector<Item> Itens(TEdicaoDocFinanceiro &e, const char *complemento = "COMPLEMENT")
    {
        std::vector<Item> r;
        db::Dataset &d = *e.ItensDoDocumento();
        for (d.first(); !d.eof(); d.next())
            r.push_back({d.fieldByName(u"NUMREF"_s).asInteger(), d.fieldByName(u"QTDE"_s).asFloat(),
                         d.fieldByName(u"VALOR"_s).asFloat(), d.fieldByName(QString::fromUtf8(complemento)).asString()});
        return r;
    }
    static double N(const db::Dataset &d, const char *c) { return d.fieldByName(QString::fromUtf8(c)).asFloat(); }
    // The table's name sets the side, DOCPAG or DOCREC, and has to fit the type.
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromUtf8(tabela));
        e->Interativo = false;
        return e;
    }
    // Gives back the message of the save; the callers take an empty one as success.
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // Sum of the entry and the instalments.
    static double Parcelado(TEdicaoDocFinanceiro &e)
    {
        // The entry is kept in the header's VALOR and not among the instalments, so both places
        // must be added.
        double soma = N(e.TabelaEdicao, "VALOR");
        db::Dataset &v = *e.Vencimentos();
        for (v.first(); !v.eof(); v.next())
            soma += N(v, "VALOR");
        return soma;
    }
};

TEST_F(BuscarPedidoNoBanco, PedidoDeCompraTrazOQueFaltaEntregar)
{
    auto e = Editor(7, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;

    // without a supplier no list is opened
    Escolha escolha{{{71, 0}}};
    // The earlier chooser is kept to be put back on the last line; left installed, this one would
    // refer to a local that no longer exists.
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    EXPECT_FALSE(BuscarPedido(*e));
    EXPECT_EQ(escolha.vezes, 0);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Não há fornecedor definido")));

    Por(m, "FORNECEDOR", 10);
    // Three days after the order's issue on 1 January; the due dates checked below move by this
    // difference.
    Por(m, "DATAEMI", QDate(2027, 1, 4));
    // a list not confirmed changes nothing and keeps the check box's state
    escolha.confirmar = false;
    // The box is ticked but the list is not confirmed, so the tick must not be remembered.
    escolha.marcados = true;
    EXPECT_FALSE(BuscarPedido(*e));
    EXPECT_TRUE(Itens(*e).empty());
    EXPECT_FALSE(SomenteItensMarcados(*e));

    escolha.confirmar = true;
    escolha.marcados = false;
    ASSERT_TRUE(BuscarPedido(*e));
    const std::vector<Item> itens = Itens(*e);
    // The order has three lines, but the one of 10 units is fully delivered and brings no item at
    // all, not one of quantity 0.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].produto, 901);
    EXPECT_NEAR(itens[0].qtde, 3, 1e-9); // 10 and 5 of which 12 were delivered
    EXPECT_NEAR(itens[0].valor, 2.5, 1e-9);
    EXPECT_EQ(itens[1].produto, 902);
    EXPECT_EQ(itens[1].complemento, QString::fromUtf8("d'água"));
    EXPECT_EQ(m.fieldByName(u"LOCAL"_s).asString().trimmed(), u"001"_s);
    // The header is filled under other names: the order's OBS goes to HISTORICO, DESCONTO to
    // DESCINC and OUTROS to DESPESAS.
    EXPECT_EQ(m.fieldByName(u"HISTORICO"_s).asString(), u"Pedido 71"_s);
    EXPECT_NEAR(N(m, "FRETE"), 5, 1e-9);
    EXPECT_NEAR(N(m, "DESCINC"), 2, 1e-9);
    EXPECT_NEAR(N(m, "DESPESAS"), 1, 1e-9);
    db::Dataset &d = *e->ItensDoDocumento();
    for (d.first(); !d.eof(); d.next()) {
        EXPECT_EQ(d.fieldByName(u"PEDIDO"_s).asInteger(), 71);
        // Each item keeps the id of the order line it delivers; order number and product would not
        // tell the two lines of 901 apart.
        EXPECT_FALSE(d.fieldByName(u"Id_ItemPedidoIt"_s).isNull());
        EXPECT_EQ(d.fieldByName(QString::fromUtf8("Aplicação")).asString().trimmed(), u"C"_s);
    }
    // the pending due dates move the 3 days from the order's issue to the document's
    EXPECT_EQ(m.fieldByName(u"DATAVENC"_s).asDateTime().date(), QDate(2027, 1, 13));
    ASSERT_EQ(e->Vencimentos()->recordCount(), 1);
    e->Vencimentos()->first();
    // 1 February plus the same 3 days.
    EXPECT_EQ(e->Vencimentos()->fieldByName(u"DATAVENC"_s).asDateTime().date(), QDate(2027, 2, 4));
    // Entry and instalment must add up to the document's own total, which covers only what is left
    // of the order; the order's own 10 and 20 belong to the full purchase.
    EXPECT_NEAR(Parcelado(*e), N(m, "VALORLCTO"), 0.005);
    EXPECT_NEAR(N(m, "TOTITENS"), 3 * 2.5 + 4 * 3, 0.005);

    // the saved entry names the order lines it delivers
    EXPECT_EQ(Gravar(*e), QString());
    // Document 700 is left out because the seeded delivery also names order 71.
    EXPECT_EQ(Valor(u"select count(*) from DOCPAGIT where PEDIDO = 71 and NUMINT <> 700"_s).toInt(), 2);
    DefinirEscolhaDosPedidos(antiga);
}

TEST_F(BuscarPedidoNoBanco, ItensMarcadosEDoisPedidosSomados)
{
    auto e = Editor(7, "DOCPAG");
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "FORNECEDOR", 10);
    // The order's own issue date, so no due date moves in this test.
    Por(m, "DATAEMI", QDate(2027, 1, 1));

    // only the chosen product and complement, whose text holds a quote
    Escolha escolha{{{71, 902}}, true};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    ASSERT_TRUE(BuscarPedido(*e));
    // Order 71 also has two lines of 901, which the marked item must keep out.
    ASSERT_EQ(Itens(*e).size(), 1u);
    EXPECT_NEAR(Itens(*e)[0].qtde, 4, 1e-9);
    EXPECT_TRUE(SomenteItensMarcados(*e));

    // the next use shows the state again; two orders bring both, their money summed
    auto outro = Editor(7, "DOCPAG");
    Por(outro->TabelaEdicao, "FORNECEDOR", 10);
    Por(outro->TabelaEdicao, "DATAEMI", QDate(2027, 1, 1));
    // The installed callback refers to this variable, so assigning to it changes the next choice
    // without installing anything again.
    escolha = Escolha{{{71, 0}, {72, 0}}, false};
    ASSERT_TRUE(BuscarPedido(*outro));
    const std::vector<Item> itens = Itens(*outro);
    // 3 units of 901, 4 of 902 with the complement and 2 of 902 without it: the same product stays
    // in separate items when the orders or complements differ.
    ASSERT_EQ(itens.size(), 3u);
    db::Dataset &o = outro->TabelaEdicao;
    // The header amounts of the two orders add up: freight 5 + 3 = 8 and discount 2 + 0 = 2.
    EXPECT_NEAR(N(o, "FRETE"), 8, 1e-9);
    EXPECT_NEAR(N(o, "DESCINC"), 2, 1e-9);
    // one instalment for the two on the same date
    EXPECT_EQ(outro->Vencimentos()->recordCount(), 1);
    db::Dataset &ev = *outro->Conjunto(u"qryDocpagev"_s);
    ASSERT_EQ(ev.recordCount(), 2);
    double c101 = 0, c102 = 0;
    // The condition picks which variable receives the value. Any category other than 1.01 goes to
    // c102, which is sound only because exactly two rows were required above.
    for (ev.first(); !ev.eof(); ev.next())
        (ev.fieldByName(u"CONTAEV"_s).asString().trimmed() == u"1.01" ? c101 : c102) = N(ev, "VALOR");
    EXPECT_NEAR(c101 + c102, N(o, "VALORLCTO"), 0.005);
    // The orders classify 60 and 6, so the ratio of 10 must survive the adjustment to the
    // document's total; the tolerance leaves room for rounding to cents.
    EXPECT_NEAR(c101 / c102, 10.0, 0.05);
    EXPECT_NEAR(Parcelado(*outro), N(o, "VALORLCTO"), 0.005);
    DefinirEscolhaDosPedidos(antiga);
    Q_UNUSED(m);
}

TEST_F(BuscarPedidoNoBanco, OrdemDeServicoTrazOSaldoComOIPIProporcional)
{
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    Por(e->TabelaEdicao, "FORNECEDOR", 10);
    Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 1));
    Escolha escolha{{{73, 0}}};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    // The earlier delivery already has quantity 1 of 1, so a balance by quantity would leave
    // nothing to bring; a service order is settled by value.
    ASSERT_TRUE(BuscarPedido(*e));
    db::Dataset &d = *e->ItensDoDocumento();
    ASSERT_EQ(d.recordCount(), 1);
    d.first();
    EXPECT_NEAR(N(d, "QTDE"), 1, 1e-9);
    // 1,000 - 400 = 600 with the IPI inside, and the quantity stays 1.
    EXPECT_NEAR(N(d, "VALOR"), 600, 1e-6);
    EXPECT_NEAR(N(d, "ValorBrutoSV"), 600, 1e-6);
    EXPECT_NEAR(N(d, "IPI"), 30, 1e-6); // 50 × 600 / 1,000
    DefinirEscolhaDosPedidos(antiga);
}

// A failure at the last item of the fill: the items, header values and running totals written
// before it go, the document is as it was before the click.
TEST_F(BuscarPedidoNoBanco, FalhaNoUltimoItemDeixaODocumentoComoEstava)
{
    auto e = Editor(7, "DOCPAG");
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "FORNECEDOR", 10);
    Por(m, "DATAEMI", QDate(2027, 1, 4));
    Por(m, "HISTORICO", u"Antes"_s);
    const double totalAntes = N(m, "TOTITENS"), valorAntes = N(m, "VALORLCTO");
    // This total lives in the editor object and not in a dataset, so undoing the dataset changes
    // alone would not bring it back.
    const double acumuladoAntes = e->TotalItensComIPI;
    // The line of 902 comes after those of 901, so one item is already written when the failure
    // strikes.
    const int ultimo = Valor(u"select ID_ITEM from Pedidoit where NUMPED = 71 and NUMREF = 902"_s).toInt();
    db::Field &linha = e->ItensDoDocumento()->fieldByName(u"Id_ItemPedidoIt"_s);
    // Refuses just that order line, as a validation would, from inside the assignment of the
    // field.
    linha.onValidate.set(db::Event<db::Field &>::make([ultimo](db::Field &f) {
        if (f.asInteger() == ultimo)
            throw EErro(u"Linha recusada"_s);
    }));
    Escolha escolha{{{71, 0}}};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    // The exception is caught by hand to compare its message: undoing the fill must let the
    // original error through and not replace it.
    try {
        BuscarPedido(*e);
        ADD_FAILURE() << "the fill did not fail";
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), u"Linha recusada"_s);
    }
    EXPECT_TRUE(Itens(*e).empty());
    // What was typed before the click was never saved, so it must survive the undo; cancelling the
    // whole record would lose it.
    EXPECT_EQ(m.fieldByName(u"HISTORICO"_s).asString(), u"Antes"_s);
    EXPECT_TRUE(m.fieldByName(u"LOCAL"_s).asString().trimmed().isEmpty());
    EXPECT_TRUE(m.fieldByName(u"FRETE"_s).isNull() || N(m, "FRETE") == 0);
    EXPECT_NEAR(N(m, "TOTITENS"), totalAntes, 1e-9);
    EXPECT_NEAR(N(m, "VALORLCTO"), valorAntes, 1e-9);
    EXPECT_NEAR(e->TotalItensComIPI, acumuladoAntes, 1e-9);
    // The record must still be open for editing, so that the user can go on from where they were.
    EXPECT_TRUE(m.isEditing());
    DefinirEscolhaDosPedidos(antiga);
}

TEST_F(BuscarPedidoNoBanco, PedidoDeVendaComVencimentosMoveisEFixos)
{
    auto e = Editor(14, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "DATAEMI", QDate(2027, 1, 4));
    // without a customer every customer's orders are listed, and the order's customer comes
    Escolha escolha{{{81, 0}}};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    ASSERT_TRUE(BuscarPedido(*e));
    EXPECT_EQ(m.fieldByName(u"CLIENTE"_s).asInteger(), 20);
    // Receivable items name the complement's column COMPLEMENTO.
    std::vector<Item> itens = Itens(*e, "COMPLEMENTO");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_NEAR(itens[0].qtde, 5, 1e-9);
    EXPECT_NEAR(itens[0].valor, 7, 1e-9);
    // The link to the sales order line, as Id_ItemPedidoIt is for purchases.
    EXPECT_FALSE(e->ItensDoDocumento()->fieldByName(u"PedVendaIt"_s).isNull());
    // a sale's item gets its temporary id
    EXPECT_GT(e->ItensDoDocumento()->fieldByName(u"ID_TEMP"_s).asInteger(), 0);
    ASSERT_EQ(e->Vencimentos()->recordCount(), 1);
    e->Vencimentos()->first();
    // The order was issued on 1 January and the document on 4 January, so 1 February moves to 4
    // February.
    EXPECT_EQ(e->Vencimentos()->fieldByName(u"DATAVENC"_s).asDateTime().date(), QDate(2027, 2, 4));
    // an order instalment without a state arrives pending
    EXPECT_EQ(e->Vencimentos()->fieldByName(u"SITPGTO"_s).asString().trimmed(), u"P"_s);
    // The sellers' dataset may be absent or closed, and the seller is checked only when it is
    // there.
    if (db::Dataset *vnd = e->Conjunto(u"qryDocrecvnd"_s); vnd && vnd->isActive()) {
        ASSERT_EQ(vnd->recordCount(), 1);
        vnd->first();
        EXPECT_EQ(vnd->fieldByName(u"Vendedor"_s).asInteger(), 3);
    }

    // the order's customer stays once its items came, where the installation locks it
    DefinirPersonalizacaoCliente(14, true);
    // The customization is switched on only around this call and off right after, so the other
    // tests run without it.
    AjustarBloqueioDoClientePeloPedido(*e);
    DefinirPersonalizacaoCliente(14, false);
    ASSERT_NE(e->edtContraparte, nullptr);
    EXPECT_TRUE(e->edtContraparte->isReadOnly());

    // Order 82 has VencimentoFixo 'S': with the same difference of 3 days, both its entry and its
    // instalment must keep the order's dates.
    auto fixo = Editor(14, "DOCREC");
    Por(fixo->TabelaEdicao, "CLIENTE", 20);
    Por(fixo->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
    escolha = Escolha{{{82, 0}}};
    ASSERT_TRUE(BuscarPedido(*fixo));
    EXPECT_EQ(fixo->TabelaEdicao.fieldByName(u"DATAVENC"_s).asDateTime().date(), QDate(2027, 1, 10));
    fixo->Vencimentos()->first();
    EXPECT_EQ(fixo->Vencimentos()->fieldByName(u"DATAVENC"_s).asDateTime().date(), QDate(2027, 2, 1));
    DefinirEscolhaDosPedidos(antiga);
}

// The production order takes the components of the chosen table (not the accessory), each
// naming the table's line; the write-off lists the table once it is in production; the
// shipment brings the order's freight in proportion to the item's share.
TEST_F(BuscarPedidoNoBanco, ProducaoBaixaEExpedicao)
{
    // The id of the table's line is what ties the three documents of this test together.
    const int mesa = Valor(u"select Id_item from PEDVENDAIT where NUMPED = 91 and NUMREF = 904"_s).toInt();
    Escolha escolha{{{91, 0}}};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));

    auto ordem = Editor(31, "DOCREC");
    ASSERT_FALSE(ordem->NaoInicializado());
    Por(ordem->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
    ASSERT_TRUE(BuscarPedido(*ordem));
    db::Dataset &c = *ordem->ItensDoDocumento();
    // Of the three components only the top and the legs come; the manual, product 907, is the
    // accessory.
    ASSERT_EQ(c.recordCount(), 2);
    for (c.first(); !c.eof(); c.next()) {
        // The link names the line of the finished table and not the component's own line; the
        // write-off finds the table through it.
        EXPECT_EQ(c.fieldByName(u"PedVendaIt"_s).asInteger(), mesa);
        EXPECT_NE(c.fieldByName(u"NUMREF"_s).asInteger(), 907);
    }

    // the table once a receivable item names it: in production, 10 to write off
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into DOCREC (NUMINT, Tipo, CLIENTE, SITPGTO) values (900, 'Ordem de produção', 20, 'P')\n"
        "insert into DOCRECIT (NUMINT, NUMREF, QTDE, PEDIDO, PedVendaIt) values (900, 905, 10, 91, %1)").arg(mesa));
    // The production order above was never saved, so the receivable document 900 inserted by SQL
    // is what puts the table in production.
    auto baixa = Editor(32, "DOCPAG");
    ASSERT_FALSE(baixa->NaoInicializado());
    Por(baixa->TabelaEdicao, "DATAEMI", QDate(2027, 1, 5));
    ASSERT_TRUE(BuscarPedido(*baixa));
    db::Dataset &b = *baixa->ItensDoDocumento();
    ASSERT_EQ(b.recordCount(), 1);
    b.first();
    // The document in production lists the top, 905, but the write-off brings the finished table,
    // 904.
    EXPECT_EQ(b.fieldByName(u"NUMREF"_s).asInteger(), 904);
    EXPECT_NEAR(N(b, "QTDE"), 10, 1e-9);
    // The write-off takes the line's cost of 60, not its sale price of 100.
    EXPECT_NEAR(N(b, "VALOR"), 60, 1e-9);

    // 3 produced tables shipped: 30 % of the order
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into DOCPAG (NUMINT, Tipo, SITPGTO) values (901, 'Baixa de produção', 'P')\n"
        "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, PedVendaIt) values (901, 904, 3, %1)").arg(mesa));
    auto expedicao = Editor(33, "DOCREC");
    ASSERT_FALSE(expedicao->NaoInicializado());
    Por(expedicao->TabelaEdicao, "DATAEMI", QDate(2027, 1, 6));
    // Unlike a sale, which may take the customer from the order, a shipment is refused until the
    // customer is filled in.
    EXPECT_FALSE(BuscarPedido(*expedicao));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Não há cliente definido")));
    Por(expedicao->TabelaEdicao, "CLIENTE", 20);
    ASSERT_TRUE(BuscarPedido(*expedicao));
    db::Dataset &x = *expedicao->ItensDoDocumento();
    ASSERT_EQ(x.recordCount(), 1);
    x.first();
    // The limit is the 3 tables written off as produced, not the 10 ordered.
    EXPECT_NEAR(N(x, "QTDE"), 3, 1e-9);
    EXPECT_NEAR(N(x, "VALOR"), 100, 1e-9);
    // 3 tables at 100 are 300 of the order's 1,000, so 30 % of its freight of 100 comes along.
    EXPECT_NEAR(N(expedicao->TabelaEdicao, "FRETE"), 30, 1e-9);
    DefinirEscolhaDosPedidos(antiga);
}

// A consumption entry asks for the consuming asset: each item gets the next temporary id and a
// destination of its quantity; Cancel in the asset question changes nothing.
TEST_F(BuscarPedidoNoBanco, ConsumoDiretoPedeOBemDosItens)
{
    // Must be set before the editor is created, as the editor's parameters are expected to hold it
    // already two lines below.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", "S"));
    auto e = Editor(8, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(e->Estado.Parametros.PedirBemConsumidor);
    Por(e->TabelaEdicao, "FORNECEDOR", 10);
    Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 1));
    Escolha escolha{{{71, 0}}};
    const EscolhaDosPedidos antiga = DefinirEscolhaDosPedidos(Escolher(escolha));
    RespostaDoBem resposta = RespostaDoBem::Cancelar;
    // The asset is filled in even when the answer is Cancel, so a fetch that looked at the number
    // and not at the answer would be caught.
    const PerguntaDoBem perguntaAntiga = DefinirPerguntaDoBem([&resposta](QWidget *, int &bem) {
        bem = 55;
        return resposta;
    });
    EXPECT_FALSE(BuscarPedido(*e));
    // The list had been confirmed by then, so the cancelled question must discard the choice as
    // well.
    EXPECT_TRUE(Itens(*e).empty());

    resposta = RespostaDoBem::Ok;
    ASSERT_TRUE(BuscarPedido(*e));
    db::Dataset &d = *e->ItensDoDocumento();
    std::vector<int> temporarios;
    for (d.first(); !d.eof(); d.next())
        temporarios.push_back(d.fieldByName(u"ID_TEMP"_s).asInteger());
    ASSERT_EQ(temporarios.size(), 2u);
    // The ids run on from one item to the next; two items with one id would share their
    // destination.
    EXPECT_EQ(temporarios[1], temporarios[0] + 1);
    const std::vector<DestinoDoBem> destinos = DestinosDosBens(*e);
    ASSERT_EQ(destinos.size(), 2u);
    // The destination finds its item by the temporary id, since the item has not been saved yet.
    EXPECT_EQ(destinos[0].IdTemporario, temporarios[0]);
    EXPECT_EQ(destinos[0].Bem, 55);
    // 3 units of 901 and 4 of 902.
    EXPECT_NEAR(destinos[0].Qtde + destinos[1].Qtde, 7, 1e-9);
    DefinirPerguntaDoBem(perguntaAntiga);
    DefinirEscolhaDosPedidos(antiga);
}

// The classification from the items' orders: 300 and 700 of an order split 600/400 by category
// with one cost centre; an order with two cost centres and one category keeps that category.
TEST_F(BuscarPedidoNoBanco, ClassificacaoConformeOsPedidos)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, SITPED) values (74, 10, '2027-01-01', 'A'), (75, 10, '2027-01-01', 'A')\n"
        "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (74, '2.01', 600), (74, '2.02', 400), (75, '2.03', 100)\n"
        "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (74, '2.01', 'CC9', 1000), "
        "(75, 'x', 'CCA', 30), (75, 'y', 'CCB', 70)"));
    auto e = Editor(7, "DOCPAG");
    db::Dataset &ev = *e->Conjunto(u"qryDocpagev"_s);
    db::Dataset &cc = *e->Conjunto(u"qryDocpagcc"_s);
    // Reads the rows into a map, so their order does not matter. The key is the category, or
    // category and centre such as "2.01/CC9"; a repeated key would keep only the last value.
    const auto ler = [](db::Dataset &d, bool centro) {
        std::map<QString, double> r;
        for (d.first(); !d.eof(); d.next())
            r[d.fieldByName(u"CONTAEV"_s).asString().trimmed() + (centro ? u'/' + d.fieldByName(u"CONTACC"_s).asString().trimmed() : QString())] =
                d.fieldByName(u"VALOR"_s).asFloat();
        return r;
    };
    // The items come from a query of constants: the distribution takes order, quantity, value and
    // IPI from whatever dataset it is given, and the editor's own items stay empty.
    db::Dataset itens;
    itens.setConnection(&ModuloDados->Empresa);
    itens.setSql(u"select 74 as PEDIDO, 1.0 as QTDE, 300.0 as VALOR, 0.0 as IPI union all select 74, 1.0, 700.0, 0.0"_s);
    itens.open();
    // Both items belong to order 74 and add up to 300 + 700 = 1,000, which is split 600 to 400 as
    // in that order.
    DistribuirClassificacaoConformePedidos(*e, itens, cc, ev, 1000);
    EXPECT_EQ(ler(ev, false), (std::map<QString, double>{{u"2.01"_s, 600}, {u"2.02"_s, 400}}));
    // The order records CC9 under 2.01 only, yet its single centre must follow every category,
    // 2.02 included.
    EXPECT_EQ(ler(cc, true), (std::map<QString, double>{{u"2.01/CC9"_s, 600}, {u"2.02/CC9"_s, 400}}));

    db::Dataset outros;
    outros.setConnection(&ModuloDados->Empresa);
    outros.setSql(u"select 75 as PEDIDO, 2.0 as QTDE, 50.0 as VALOR, 0.0 as IPI"_s);
    outros.open();
    // Runs on the same two datasets, which still hold the first result; the comparisons below also
    // show that the old rows are replaced and not added to. The item is worth 2 × 50 = 100.
    DistribuirClassificacaoConformePedidos(*e, outros, cc, ev, 100);
    EXPECT_EQ(ler(ev, false), (std::map<QString, double>{{u"2.03"_s, 100}}));
    // The centres were stored under categories x and y, which the order does not have among its
    // own; they keep their shares of 30 and 70 but move to its only category, 2.03.
    EXPECT_EQ(ler(cc, true), (std::map<QString, double>{{u"2.03/CCA"_s, 30}, {u"2.03/CCB"_s, 70}}));
}

} // namespace buscarpedido_teste
