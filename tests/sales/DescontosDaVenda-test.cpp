// The money side of a sales order: the discount limits both editors read, the order's discount
// with the customer's credit it abates, and on a real company the item's price, its discounts
// and taxes and the credit read again in the save.
#include "sales/DescontosDaVenda.h"
#include "sales/EdicaoPedVenda.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/ParametroDaEmpresa.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include "Repositorio/forms/controles/DBEdicao.h"
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace descontos_venda_teste {

using namespace sales;

TEST(DescontosDaVenda, LimiteDoPrimeiroNivelDefinido)
{
    struct Caso {
        std::optional<double> ref, vendedor, grupo, empresa, esperado;
    };
    const Caso casos[] = {
        {std::nullopt, std::nullopt, std::nullopt, 7.0, 7.0},
        {std::nullopt, 5.0, 12.0, 7.0, 5.0},
        {std::nullopt, std::nullopt, 12.0, 7.0, 12.0},
        // a product's 0 forbids a discount its group allows
        {0.0, 5.0, 12.0, 7.0, 0.0},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ((DescontoMaximoDaVenda{c.ref, c.vendedor, c.grupo, c.empresa}.DescontoMaximo()), c.esperado);

    // the order reads a limit of 0 as none
    EXPECT_FALSE(DescontoAlemDoLimite(10.00, 100, 10));
    EXPECT_TRUE(DescontoAlemDoLimite(10.01, 100, 10));
    EXPECT_FALSE(DescontoAlemDoLimite(99, 100, 0));
    EXPECT_FALSE(DescontoAlemDoLimite(5, 0, 10));
    EXPECT_EQ(RecusaSemAutorizador(10, 12.5), QStringLiteral("Percentual máximo de desconto permitido para o produto 10 é de 12,5%"));
    EXPECT_EQ(RecusaDoCreditoDisponivel(7, 1234.5), QStringLiteral("O crédito disponível do cliente nº 7 é de R$ 1.234,50."));
}

TEST(DescontosDaVenda, DescontoDoPedidoComOCreditoAbatido)
{
    // P 50 from the inclusive discount; 30 % of 100 abated, of a credit of 20 available
    const std::vector<ItemDoDescontoDoPedido> itens = {{1, 50, 100, true}, {2, 0, 40, false}};
    struct Caso {
        const char *nome;
        bool convenio, abater;
        double disponivel, itens, credito;
    };
    const Caso casos[] = {
        {"credit short", false, true, 20, 50, 20},
        {"credit enough", false, true, 45, 50, 30},
        {"credit spent elsewhere", false, true, -5, 50, 0},
        {"abatement off", false, false, 45, 50, 0},
        {"agreement takes none", true, true, 45, 50, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const DescontoDoPedido d = CalcularDescontoDoPedido(itens, c.convenio, c.abater, 30, c.disponivel);
        EXPECT_DOUBLE_EQ(d.Itens, c.itens);
        EXPECT_DOUBLE_EQ(d.Credito, c.credito);
    }
    EXPECT_DOUBLE_EQ(CalcularDescontoDoPedido(itens, false, true, 30, 20).Total(), 70.00);
    // each product to the cent, the sum then cut: 3 x 3.3333 is 10.00
    EXPECT_DOUBLE_EQ(CalcularDescontoDoPedido({{3, 3.3333, 10, false}}, false, false, 0, 0).Itens, 10.00);
}

class SistemaDaVenda : public TJanelaPrincipal {
public:
    bool ItemLiberado(const QString &) const override { return true; }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

class DescontosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Cliente Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (7, 100000)"));
        Executar(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grupo um')"));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF, VALTABEXT) values (10, 'Produto dez', 'G1', 4.5)"));
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')"));
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')"));
        Executar(QStringLiteral("update OPERADOR set DescontoVendaLiberado='N', Cadastro=7"));
        DefinirJanelaPrincipal(&sistema);
    }
    void TearDown() override
    {
        DefinirJanelaPrincipal(nullptr);
        ModuloConectado::TearDown();
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static double Item(TEdicaoPedVenda &e, const char *campo) { return e.qryPedvendaIT.fieldByName(QString::fromLatin1(campo)).asFloat(); }
    static double Cab(TEdicaoPedVenda &e, const char *campo) { return e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asFloat(); }
    static void Cabecalho(TEdicaoPedVenda &e)
    {
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        e.TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("V1"));
    }
    // The splits and the entry matching the order's value, as the operator would leave them.
    static void Completar(TEdicaoPedVenda &e)
    {
        const double valor = Cab(e, "VALORLCTO");
        for (db::Dataset *d : {&e.qryPedvendaEV, &e.qryPedvendaCC}) {
            while (!d->isEmpty()) {
                d->first();
                d->remove();
            }
            d->append();
            d->fieldByName(d == &e.qryPedvendaEV ? QStringLiteral("CONTAEV") : QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
            d->fieldByName(QStringLiteral("VALOR")).setValue(valor);
            d->post();
        }
        while (!e.qryPedvendaVC.isEmpty()) {
            e.qryPedvendaVC.first();
            e.qryPedvendaVC.remove();
        }
        e.DesabilitarAgregadosDoPedido();
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        e.ReabilitarAgregadosDoPedido();
    }
    // The customer's credit of 20 and a group whose products take 30 % of their value off it.
    static void CreditoDeVinte()
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PorcAbatCredito", "1"));
        Executar(QStringLiteral("update CLIENTE set PorcAbatCredito = 30 where CLIENTE = 7"));
        Executar(QStringLiteral("update TIPREF set AbateCredito = 's' where TIPREF = 'G1'"));
        Executar(QStringLiteral("insert into grupcli (cliente, TIPREF, DESCONTO) values (7, 'G1', 50)"));
        Executar(QStringLiteral("insert into CREDCLI (CLIENTE, DATA, HISTORICO, VALOR) values (7, '2026-01-01', 'Devolução', 20)"));
    }
    static void PedidoQueAbateCredito(TEdicaoPedVenda &e)
    {
        e.btnIncluirClick();
        Cabecalho(e);
        e.qryPedvendaIT.append();
        e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(100);
        e.qryPedvendaIT.post();
        e.dbgItensExit();
    }
    static QString Gravar(TEdicaoPedVenda &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    SistemaDaVenda sistema;
    ui::RecordingPresenter presenter;
};

// The product brings its price, a quantity change keeps it; the unit discount up to the limit
// stands, beyond it only an authoriser who may grant it lets it stand.
TEST_F(DescontosNoBanco, PrecoDoProdutoEDescontoAteOLimite)
{
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 0, 100)"));
    Executar(QStringLiteral("insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (10, '2020-01-01', 5, 90)"));
    Executar(QStringLiteral("update REF set PercentualMaximoDeDesconto = 10 where NUMREF = 10"));
    TEdicaoPedVenda e(nullptr);
    int pedidos = 0;
    std::optional<bool> resposta;
    QString pedido;
    e.PedirAutorizadorDoDesconto = [&](const QString &m) {
        ++pedidos;
        pedido = m;
        return resposta;
    };
    e.btnIncluirClick();
    Cabecalho(e);
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    EXPECT_DOUBLE_EQ(Item(e, "ValorBruto"), 100);
    EXPECT_DOUBLE_EQ(Item(e, "VALORVENDA"), 100);
    EXPECT_DOUBLE_EQ(Item(e, "VALORCUSTO"), 4.5);
    e.qryPedvendaIT.fieldByName(QStringLiteral("QTDE")).setValue(6);
    EXPECT_DOUBLE_EQ(Item(e, "ValorBruto"), 100) << "a quantity change keeps the price the item has";

    db::Field &desconto = e.qryPedvendaIT.fieldByName(QStringLiteral("Desconto"));
    desconto.setValue(10.00);
    EXPECT_EQ(pedidos, 0);
    EXPECT_DOUBLE_EQ(Item(e, "VALORVENDA"), 90);
    struct Caso {
        const char *nome;
        std::optional<bool> resposta;
        const char *mensagem;
        double desconto;
    };
    const Caso casos[] = {
        {"prompt cancelled", std::nullopt, "Percentual máximo de desconto permitido para o produto 10 é de 10%", 0},
        {"authoriser without the right", false,
         "Operador não tem permissão para desconto superior. Os descontos será zerado no item. Refaça o desconto dentro do limite "
         "estabelecido ou solicite a liberação de um autorizador.",
         0},
        {"authoriser with the right", true, nullptr, 10.01},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        resposta = c.resposta;
        const int antes = pedidos;
        QString erro;
        try {
            desconto.setValue(10.01);
        } catch (const std::exception &x) {
            erro = QString::fromUtf8(x.what());
        }
        EXPECT_EQ(pedidos, antes + 1);
        EXPECT_EQ(pedido, QStringLiteral("O desconto concedido é superior ao máximo permitido.\r\nSolicite a autenticação de um operador autorizado."));
        EXPECT_EQ(erro, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        EXPECT_DOUBLE_EQ(Item(e, "Desconto"), c.desconto);
        EXPECT_NEAR(Item(e, "VALORVENDA"), 100 - c.desconto, 1e-9);
    }
    // more than the gross price: refused, the net price not recomputed
    EXPECT_THROW(desconto.setValue(101), std::exception);
    EXPECT_NEAR(Item(e, "VALORVENDA"), 89.99, 1e-9);
    e.qryPedvendaIT.post();
    EXPECT_DOUBLE_EQ(Cab(e, "TOTITENS"), 539.94);

    // an operator free to discount is never asked
    Executar(QStringLiteral("update OPERADOR set DescontoVendaLiberado='S'"));
    TEdicaoPedVenda livre(nullptr);
    livre.PedirAutorizadorDoDesconto = e.PedirAutorizadorDoDesconto;
    livre.btnIncluirClick();
    Cabecalho(livre);
    livre.qryPedvendaIT.append();
    livre.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    const int antes = pedidos;
    livre.qryPedvendaIT.fieldByName(QStringLiteral("Desconto")).setValue(50);
    EXPECT_EQ(pedidos, antes);
    EXPECT_DOUBLE_EQ(Item(livre, "VALORVENDA"), 50);
}

// The seller's maximum on the group comes before the group's, after the product's.
TEST_F(DescontosNoBanco, LimiteLidoPorProdutoVendedorEGrupo)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PercDescontoMáximoVenda", "7"));
    const QString operador = ModuloDados->ObterNomeOperador();
    const auto maximo = [&] { return LerDescontoMaximo(ModuloDados->Empresa, 10, operador).DescontoMaximo(); };
    EXPECT_EQ(maximo(), 7.0);
    Executar(QStringLiteral("update TIPREF set PercentualMaximoDeDesconto = 12 where TIPREF = 'G1'"));
    EXPECT_EQ(maximo(), 12.0);
    Executar(QStringLiteral("insert into DescontoPorVendedorEGrupo (Vendedor, Grupo, PercentualMaximoDeDesconto) values (7, 'G1', 5)"));
    Executar(QStringLiteral("insert into DescontoPorVendedorEGrupo (Vendedor, Grupo, PercentualMaximoDeDesconto) values (8, 'G1', 50)"));
    EXPECT_EQ(maximo(), 5.0);
    Executar(QStringLiteral("update REF set PercentualMaximoDeDesconto = 0 where NUMREF = 10"));
    EXPECT_EQ(maximo(), 0.0);
    // a product not registered still has the company's
    EXPECT_EQ(LerDescontoMaximo(ModuloDados->Empresa, 99, operador).DescontoMaximo(), 7.0);
}

// The net price defaults the inclusive discount (the agreement's, else the customer's group's),
// and the item's taxes come off the price less it.
TEST_F(DescontosNoBanco, DescontoInclusoEImpostosDoItem)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", "ICMS e IPI"));
    Executar(QStringLiteral("update REF set IPI = 10, CODICMS = '20' where NUMREF = 10"));
    Executar(QStringLiteral("insert into grupcli (cliente, TIPREF, DESCONTO) values (7, 'G1', 10)"));
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Cabecalho(e);
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    EXPECT_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("CODICMS")).asString(), QStringLiteral("20"));
    e.qryPedvendaIT.fieldByName(QStringLiteral("REDICMS")).setValue(20);
    e.qryPedvendaIT.fieldByName(QStringLiteral("ALIQICMS")).setValue(18);
    e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(100);
    EXPECT_DOUBLE_EQ(Item(e, "DescontoItem"), 10);
    EXPECT_DOUBLE_EQ(Item(e, "IPI"), 10) << "the IPI is taken on the net price";
    // application C: (100 - 10 + 10) less 20 %
    EXPECT_DOUBLE_EQ(Item(e, "BaseICMS"), 80);
    EXPECT_NEAR(Item(e, "ICMS"), 14.40, 1e-9);
    // typed off, the base is the whole price: the Part's 88.00 and 15.84
    e.qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem")).setValue(0);
    EXPECT_DOUBLE_EQ(Item(e, "BaseICMS"), 88);
    EXPECT_NEAR(Item(e, "ICMS"), 15.84, 1e-9);
    e.qryPedvendaIT.post();
    // an agreement overrides the group's discount
    e.PercentualDoConvenio = 5;
    e.qryPedvendaIT.edit();
    e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(200);
    EXPECT_DOUBLE_EQ(Item(e, "DescontoItem"), 10);
    e.qryPedvendaIT.post();
    e.dbgItensExit();
    EXPECT_DOUBLE_EQ(Cab(e, "DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(Cab(e, "TOTITENS"), 220);
    EXPECT_DOUBLE_EQ(Cab(e, "VALORLCTO"), 210);
}

// A new order takes its customer's agreement.
TEST_F(DescontosNoBanco, ConvenioDoClienteNoPedidoNovo)
{
    Executar(QStringLiteral("insert into [Convênio] ([Número], Nome, Desconto) values (3, 'Convênio três', 5)"));
    Executar(QStringLiteral("update CLIENTE set [Convênio] = 3 where CLIENTE = 7"));
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Cabecalho(e);
    EXPECT_DOUBLE_EQ(e.PercentualDoConvenio, 5);
}

// The customer's credit the groups abate: limited to what is available, kept in DEBCLIPV, and
// read again in the save, where another desk's order that spent it meanwhile refuses this one.
TEST_F(DescontosNoBanco, CreditoAbatidoLidoDeNovoNaGravacao)
{
    CreditoDeVinte();
    TEdicaoPedVenda e(nullptr);
    ASSERT_TRUE(e.AbaterCredito());
    PedidoQueAbateCredito(e);
    // P 50, C 30 of a credit of 20
    EXPECT_DOUBLE_EQ(Cab(e, "DESCONTO"), 70);
    EXPECT_DOUBLE_EQ(e.CreditoAbatido(), 20);
    EXPECT_DOUBLE_EQ(Cab(e, "VALORLCTO"), 30);

    // another desk spends 15 of it and commits first
    db::Connection outra(QStringLiteral("outraMesa"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    outra.beginTransaction();
    outra.execute(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, TOTITENS, VALORLCTO) values (900, 7, 100, 85)"));
    outra.execute(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (900, 15)"));
    outra.commit();
    outra.close();
    Completar(e);
    EXPECT_EQ(Gravar(e), QStringLiteral("O crédito disponível do cliente nº 7 é de R$ 5,00."));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DEBCLIPV")).toInt(), 1);
    // the refused order still holds its credit: saved again unchanged it is refused again
    EXPECT_DOUBLE_EQ(e.CreditoAbatido(), 20);
    EXPECT_EQ(Gravar(e), QStringLiteral("O crédito disponível do cliente nº 7 é de R$ 5,00."));

    // left again, the grid takes what remains and the save keeps it
    e.dbgItensExit();
    EXPECT_DOUBLE_EQ(Cab(e, "DESCONTO"), 55);
    Completar(e);
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DEBCLIPV where PedVenda = %1").arg(numero)).toDouble(), 5);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select DESCONTO from PEDVENDA where NUMPED = %1").arg(numero)).toDouble(), 55);

    // the order opened again holds its own share and may save it again
    TEdicaoPedVenda aberto(nullptr, numero);
    EXPECT_DOUBLE_EQ(aberto.CreditoAbatido(), 5);
    aberto.dbgItensExit();
    EXPECT_DOUBLE_EQ(Cab(aberto, "DESCONTO"), 55);
}

// Two desks saving orders of one customer at the same instant: the one that comes second into
// the credit waits for the first (here, not to wait in one process, it gives up at once), and
// then reads what the first took. A SQLite folder takes one writer at a time, so there the
// second desk cannot even begin while the first saves.
TEST_F(DescontosNoBanco, DuasMesasNaoGastamOMesmoCredito)
{
    if (!NoPostgres())
        GTEST_SKIP() << "a SQLite folder already admits one writer at a time";
    CreditoDeVinte();
    // another login: a session of its own on the server, as another desk's program has
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("User ID"), qEnvironmentVariable("TESSELA_PG_USER"));
    DefinirValorConexao(conexao, QStringLiteral("Password"), qEnvironmentVariable("TESSELA_PG_PASSWORD"));
    db::Connection outra(QStringLiteral("outraMesa"));
    outra.setConnectionString(conexao);
    outra.open();
    outra.executeNative(QStringLiteral("SET lock_timeout = '100ms'"));
    // the other desk's save up to its credit: it holds the customer and spends what it read
    const auto gastar = [&](int pedido, double valor) {
        outra.beginTransaction();
        ReservarCreditoDoCliente(outra, 7);
        const double disponivel = CreditoDisponivelDoCliente(outra, 7, pedido);
        if (valor - disponivel > 0.005)
            return RecusaDoCreditoDisponivel(7, disponivel);
        outra.execute(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, TOTITENS, VALORLCTO) values (%1, 7, 100, 85)").arg(pedido));
        outra.execute(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (%1, %2)").arg(pedido).arg(valor));
        return QString();
    };
    const auto recusadaPorEspera = [&](const std::function<void()> &gravar) {
        try {
            gravar();
        } catch (const db::Error &x) {
            EXPECT_EQ(x.category(), db::ErrorCategory::Busy) << x.message().toStdString();
            return true;
        }
        return false;
    };

    // this desk inside its save: the other cannot spend the credit until it ends
    {
        TEdicaoPedVenda e(nullptr);
        PedidoQueAbateCredito(e);
        ASSERT_DOUBLE_EQ(e.CreditoAbatido(), 20);
        Completar(e);
        bool recusada = false;
        e.AoGravarNaTransacao = [&] {
            recusada = recusadaPorEspera([&] { gastar(900, 15); });
            if (outra.inTransaction())
                outra.rollback();
        };
        const QString m = Gravar(e);
        ASSERT_TRUE(m.isEmpty()) << m.toStdString();
        EXPECT_TRUE(recusada);
        // once it ended, the other reads the credit spent
        EXPECT_EQ(gastar(900, 15), QStringLiteral("O crédito disponível do cliente nº 7 é de R$ 0,00."));
        outra.rollback();
    }
    Executar(QStringLiteral("insert into CREDCLI (CLIENTE, DATA, HISTORICO, VALOR) values (7, '2026-02-01', 'Devolução', 20)"));

    // the other desk inside its save, having spent 15: this one cannot save until it ends, then
    // it is refused the 20 it read when the grid was left
    TEdicaoPedVenda e(nullptr);
    PedidoQueAbateCredito(e);
    ASSERT_DOUBLE_EQ(e.CreditoAbatido(), 20);
    Completar(e);
    ASSERT_EQ(gastar(901, 15), QString());
    ModuloDados->Empresa.executeNative(QStringLiteral("SET lock_timeout = '100ms'"));
    const QString esperando = Gravar(e);
    ModuloDados->Empresa.executeNative(QStringLiteral("SET lock_timeout = 0"));
    EXPECT_EQ(esperando, QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. Aguarde alguns instantes e "
                                        "tente novamente."));
    outra.commit();
    // the failed save kept the credit the order holds
    EXPECT_DOUBLE_EQ(e.CreditoAbatido(), 20);
    EXPECT_DOUBLE_EQ(Cab(e, "DESCONTO"), 70);
    EXPECT_EQ(Gravar(e), QStringLiteral("O crédito disponível do cliente nº 7 é de R$ 5,00."));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DEBCLIPV")).toDouble(), 35);
}

// '%' after a number in the freight edit takes that share of the items without their ST; in the
// spread's edit it only shows the amount.
TEST_F(DescontosNoBanco, TeclaPercentualNasDespesasDoPedido)
{
    // numbers typed as the program reads them
    struct LocalDoPrograma {
        QLocale antes;
        LocalDoPrograma() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~LocalDoPrograma() { QLocale::setDefault(antes); }
    } local;
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Cabecalho(e);
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(900);
    e.qryPedvendaIT.fieldByName(QStringLiteral("ValorST")).setValue(100);
    e.qryPedvendaIT.post();
    e.dbgItensExit();
    ASSERT_DOUBLE_EQ(Cab(e, "TOTITENS"), 1000);
    const auto percentual = [](QLineEdit *edicao, const QString &texto) {
        edicao->setText(texto);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Percent, Qt::NoModifier, QStringLiteral("%"));
        QCoreApplication::sendEvent(edicao, &tecla);
    };
    percentual(e.edtFrete, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(Cab(e, "FRETE"), 90);
    percentual(e.edtDescontoRateado, QStringLiteral("12,5"));
    EXPECT_EQ(e.edtDescontoRateado->text(), QStringLiteral("112,50"));
    EXPECT_DOUBLE_EQ(Cab(e, "DESCONTO"), 0);
}

// The place chosen gives an order without cost centres its own, with the order's value.
TEST_F(DescontosNoBanco, LocalTrazSeuCentroDeCusto)
{
    Executar(QStringLiteral("update LOCAL set CONTACC = '3.1' where LOCAL = '001'"));
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(80);
    e.qryPedvendaIT.post();
    EXPECT_FALSE(e.edtDescontos->isEnabled());
    Cabecalho(e);
    ASSERT_EQ(e.qryPedvendaCC.recordCount(), 1);
    EXPECT_EQ(e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).asString(), QStringLiteral("3.1"));
    EXPECT_DOUBLE_EQ(e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).asFloat(), 80);
    // one already there is left alone
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QString());
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    EXPECT_EQ(e.qryPedvendaCC.recordCount(), 1);
}

} // namespace descontos_venda_teste
