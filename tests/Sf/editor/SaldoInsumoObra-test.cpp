// The works purchase balance: the inputs of a purchase grouped by works and input, checked
// against the works budget within its tolerances, an authoriser asked once for all that fail,
// and each release logged with the saved number.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace saldoinsumoobra_teste {

using Orcamento = TSaldoInsumoObra::Orcamento;

class SaldoInsumoObra : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (345, 'CIM-50', 'Cimento', 'G')"));
    }
    void TearDown() override
    {
        TSaldoInsumoObra::DefinirLeitorDoOrcamento({});
        TSaldoInsumoObra::DefinirPedidoDeAutorizador({});
        ModuloConectado::TearDown();
    }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static int Liberacoes() { return Valor(QStringLiteral("count(*) from RegMov where Tipo like 'Autoriza%obra'")).toInt(); }
};

// Two items of one input and works are one line of their summed quantity and dearest value; another
// works is a line of its own; the tolerances come from the company's parameters.
TEST_F(SaldoInsumoObra, InsumosAgrupadosPorObra)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("TolerânciaSaldoInsumoObra", "10"));
    TSaldoInsumoObra s(nullptr);
    EXPECT_EQ(s.ToleranciaDaQuantidade, std::optional<double>(10));
    EXPECT_FALSE(s.ToleranciaDoValor);
    s.AdicionarInsumo(12, 345, 4, 10);
    s.AdicionarInsumo(12, 345, 6, 12);
    s.AdicionarInsumo(13, 345, 1, 0);
    ASSERT_EQ(s.Insumos(), 2);
    EXPECT_EQ(s.Linhas()[0].Qtde, 10);
    EXPECT_EQ(s.Linhas()[0].Valor, std::optional<double>(12));
    // a line of no positive value has none
    EXPECT_FALSE(s.Linhas()[1].Valor);
    EXPECT_EQ(s.LocalizarInsumo(13, 345), 1);
    EXPECT_EQ(s.LocalizarInsumo(14, 345), -1);
    s.Limpar();
    EXPECT_EQ(s.Insumos(), 0);
}

// The checks of one line: at the tolerance it passes, beyond it the message gives the figures; an
// input the works did not budget, or no tolerance, passes.
TEST_F(SaldoInsumoObra, VerificacaoDoInsumo)
{
    Orcamento orcamento;
    int leituras = 0;
    TSaldoInsumoObra::DefinirLeitorDoOrcamento([&](int, int, bool) {
        ++leituras;
        return orcamento;
    });
    struct Caso {
        const char *nome;
        std::optional<double> tolQtde, tolValor;
        QVariant saldo, valor, qtde;
        double comprada, unitario;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"at the quantity tolerance", 10.0, std::nullopt, 5.0, QVariant(), 100.0, 15, 20, ""},
        {"beyond it", 10.0, std::nullopt, 5.0, QVariant(), 100.0, 16, 20, "Obra 12, insumo CIM-50(345)\r\nSaldo: -11,0000 (tol.=10,0000)"},
        {"at the value tolerance", std::nullopt, 10.0, QVariant(), 20.0, QVariant(), 1, 22, ""},
        {"dearer", std::nullopt, 10.0, QVariant(), 20.0, QVariant(), 1, 22.5, "Obra 12, insumo CIM-50(345)\r\nValor: R$ 22,5000 (tol.=R$22,0000)"},
        {"both", 0.0, 0.0, 1000.0, 1000.0, 2000.0, 1001, 1001,
         "Obra 12, insumo CIM-50(345)\r\nSaldo: -1,0000 (tol.=0,0000)\r\nValor: R$ 1.001,0000 (tol.=R$1.000,0000)"},
        {"no budget counts 0", 10.0, 10.0, QVariant(), QVariant(), QVariant(), 1000, 1000,
         "Obra 12, insumo CIM-50(345)\r\nSaldo: -1.000,0000 (tol.=0,0000)\r\nValor: R$ 1.000,0000 (tol.=R$0,0000)"},
        {"no tolerance", std::nullopt, std::nullopt, 0.0, 1.0, 1.0, 1000, 1000, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TSaldoInsumoObra s(nullptr);
        s.ToleranciaDaQuantidade = c.tolQtde;
        s.ToleranciaDoValor = c.tolValor;
        orcamento = {c.saldo, c.valor, c.qtde};
        s.AdicionarInsumo(12, 345, c.comprada, c.unitario);
        TSaldoInsumoObra::Linha l = s.Linhas()[0];
        leituras = 0;
        EXPECT_EQ(s.VerificarInsumo(l), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(leituras, c.tolQtde || c.tolValor ? 1 : 0);
    }
}

// One authoriser for all that fail: a cancel stops the save without a word, one without the right
// is refused, one with it is logged for each released line with the number saved; the order's
// release is the order's.
TEST_F(SaldoInsumoObra, AutorizadorELiberacoes)
{
    TSaldoInsumoObra::DefinirLeitorDoOrcamento([](int, int obra, bool) {
        return obra == 12 ? Orcamento{5.0, QVariant(), 100.0} : Orcamento{1000.0, QVariant(), 1000.0};
    });
    std::optional<std::pair<QString, bool>> resposta;
    QStringList mensagens;
    TSaldoInsumoObra::DefinirPedidoDeAutorizador([&](const QString &m) {
        mensagens << m;
        return resposta;
    });
    const auto saldo = [](int tipo) {
        auto s = std::make_unique<TSaldoInsumoObra>(nullptr, tipo);
        s->ToleranciaDaQuantidade = 10;
        s->AdicionarInsumo(12, 345, 16, 2.5);
        s->AdicionarInsumo(13, 345, 500, 2.5);
        return s;
    };
    auto s = saldo(0);
    EXPECT_THROW(s->VerificarTolerancia(), EAbort);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8("A quantidade e ou o valor da compra está fora dos limites de tolerância")));
    EXPECT_TRUE(mensagens[0].endsWith(QStringLiteral("\r\n\r\nObra 12, insumo CIM-50(345)\r\nSaldo: -11,0000 (tol.=10,0000)")));

    resposta = std::pair{QStringLiteral("SUPERVISOR"), false};
    s = saldo(0);
    try {
        s->VerificarTolerancia();
        ADD_FAILURE() << "an authoriser without the right released it";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Autorizador não tem permissão"));
    }

    resposta = std::pair{QStringLiteral("SUPERVISOR"), true};
    s = saldo(0);
    s->VerificarTolerancia();
    EXPECT_EQ(s->Autorizador(), QStringLiteral("SUPERVISOR"));
    const int antes = Liberacoes();
    s->RegistrarAutorizacao(881);
    ASSERT_EQ(Liberacoes(), antes + 1);
    EXPECT_EQ(Valor(QStringLiteral("Complemento from RegMov where Tabela = 'DOCPAG' and Tipo = 'Autorização compra obra'")).toString(),
              QString::fromUtf8("Obra=12,Insumo=345,Qtde=16,Valor=2.5,Saldo=-11,Autorizador=SUPERVISOR,Número=881"));

    resposta = std::pair{QStringLiteral("JOSE SILVA"), true};
    s = saldo(1);
    s->VerificarTolerancia();
    s->RegistrarAutorizacao(77);
    EXPECT_EQ(Valor(QStringLiteral("Complemento from RegMov where Tabela = 'PEDIDO' and Tipo = 'Autorização pedido compra obra'")).toString(),
              QStringLiteral("Obra=12,Insumo=345,Qtde=16,Valor=2.5,Saldo=-11,\"Autorizador=JOSE SILVA\",Pedido=77"));
    // within the tolerances nothing is asked and nothing logged
    mensagens.clear();
    s = std::make_unique<TSaldoInsumoObra>(nullptr, 0);
    s->ToleranciaDaQuantidade = 10;
    s->AdicionarInsumo(12, 345, 15, 1);
    s->VerificarTolerancia();
    const int depois = Liberacoes();
    s->RegistrarAutorizacao(5);
    EXPECT_EQ(Liberacoes(), depois);
    EXPECT_TRUE(mensagens.isEmpty());
}

// An entry's save: its items bought for a works are checked before the transaction (the
// document's works for an item without its own), the authoriser asked once, and the release
// logged with the saved number inside the transaction; a cancel saves nothing.
class EditorDaObra : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override
    {
        TEdicaoBase::AntesDeGravarRegistro();
        sf::Passo29(*this);
    }
};

TEST_F(SaldoInsumoObra, EntradaParaAObra)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("TolerânciaSaldoInsumoObra", "10"));
    std::vector<std::pair<int, int>> lidos;
    TSaldoInsumoObra::DefinirLeitorDoOrcamento([&](int insumo, int obra, bool pedido) {
        EXPECT_FALSE(pedido);
        lidos.push_back({obra, insumo});
        return Orcamento{5.0, QVariant(), 100.0};
    });
    std::optional<std::pair<QString, bool>> resposta;
    TSaldoInsumoObra::DefinirPedidoDeAutorizador([&](const QString &) { return resposta; });
    const auto entrada = [](EditorDaObra &e) {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime()));
        m.fieldByName(QStringLiteral("Obra")).setValue(12);
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Cimento da obra"));
        db::Dataset &i = *e.Conjunto(QStringLiteral("qryDocpagit"));
        for (const double qtde : {10.0, 6.0}) {
            i.append();
            i.fieldByName(QStringLiteral("NUMREF")).setValue(345);
            i.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
            i.fieldByName(QStringLiteral("VALOR")).setValue(2.0);
            i.post();
        }
    };
    const int documentos = Valor(QStringLiteral("count(*) from DOCPAG")).toInt();
    {
        EditorDaObra e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e.NaoInicializado());
        entrada(e);
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAG")).toInt(), documentos) << "cancelled: nothing saved";
        EXPECT_EQ(lidos, (std::vector<std::pair<int, int>>{{12, 345}})) << "one line for the two items";
    }
    resposta = std::pair{QStringLiteral("SUPERVISOR"), true};
    EditorDaObra e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    entrada(e);
    QString mensagem;
    int numint = 0;
    e.GravarRegistro(false, mensagem, &numint, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    ASSERT_GT(numint, 0);
    EXPECT_EQ(Valor(QStringLiteral("Complemento from RegMov where Tipo = 'Autorização compra obra'")).toString(),
              QString::fromUtf8("Obra=12,Insumo=345,Qtde=16,Valor=2,Saldo=-11,Autorizador=SUPERVISOR,Número=%1").arg(numint));
}

// The database's own budget: a works whose spreadsheet needs 100 of the input at 20, 95 of it
// bought; an input or a works without a budget counts 0; a purchase saved meanwhile by another
// desk is caught inside the save.
TEST_F(SaldoInsumoObra, OrcamentoNoBanco)
{
    db::Connection &c = ModuloDados->Empresa;
    c.execute(QString::fromUtf8("insert into Obra ([Número], Nome, Tipo) values (12, 'Escola', 'Obra')"));
    c.execute(QString::fromUtf8("insert into [ServiçosObra] (Obra, [Código], Titulo, Qtde, [Produção]) values (12, '01', 'Alvenaria', 10, 1)"));
    const int linha = Valor(QString::fromUtf8("max(Identificador) from [ServiçosObra]")).toInt();
    c.execute(QString::fromUtf8("insert into [ItensServiçoObra] ([Id_ServiçosObra], Material, Qtde, Valor) values (%1, 345, 10, 20)").arg(linha));
    c.execute(QStringLiteral("insert into DOCPAG (NUMINT, Obra) values (9001, 12)"));
    c.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (9001, 345, 95, 20)"));
    c.execute(QStringLiteral("insert into PEDIDO (NUMPED, Obra) values (9002, 12)"));
    c.execute(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE) values (9002, 345, 40)"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("dbo.ObterQtdeInsumoObra(345, 12)")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("dbo.ObterValorOrçadoInsumoObra(345, 12)")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("dbo.ObterSaldoInsumoObra(345, 12)")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("dbo.ObterSaldoPedidoInsumoObra(345, 12)")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("dbo.ObterQtdeInsumoObra(345, 13)")).toDouble(), 0);
    struct Caso {
        const char *nome;
        std::optional<double> tolQtde, tolValor;
        int obra;
        double comprada, unitario;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"15 at 10 %", 10.0, std::nullopt, 12, 15, 20, ""},
        {"16 at 10 %", 10.0, std::nullopt, 12, 16, 20, "Obra 12, insumo CIM-50(345)\r\nSaldo: -11,0000 (tol.=10,0000)"},
        {"20 at 0 %", std::nullopt, 0.0, 12, 1, 20, ""},
        {"20.01 at 0 %", std::nullopt, 0.0, 12, 1, 20.01, "Obra 12, insumo CIM-50(345)\r\nValor: R$ 20,0100 (tol.=R$20,0000)"},
        {"a works without budget", 0.0, std::nullopt, 13, 1, 1, "Obra 13, insumo CIM-50(345)\r\nSaldo: -1,0000 (tol.=0,0000)"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TSaldoInsumoObra s(nullptr);
        s.ToleranciaDaQuantidade = k.tolQtde;
        s.ToleranciaDoValor = k.tolValor;
        s.AdicionarInsumo(k.obra, 345, k.comprada, k.unitario);
        TSaldoInsumoObra::Linha l = s.Linhas()[0];
        EXPECT_EQ(s.VerificarInsumo(l), QString::fromUtf8(k.mensagem));
    }
    // an order sees the orders' balance
    TSaldoInsumoObra pedido(nullptr, 1);
    pedido.ToleranciaDaQuantidade = 0;
    pedido.AdicionarInsumo(12, 345, 60, 20);
    TSaldoInsumoObra::Linha l = pedido.Linhas()[0];
    EXPECT_EQ(pedido.VerificarInsumo(l), QString());

    // a stored document saved again: its own saved items are not charged a second time
    for (const auto &[tipo, documento, qtde] : {std::tuple{0, 9001, 95.0}, std::tuple{1, 9002, 90.0}}) {
        SCOPED_TRACE(documento);
        TSaldoInsumoObra outraVez(nullptr, tipo);
        outraVez.ToleranciaDaQuantidade = 0;
        outraVez.AdicionarInsumo(12, 345, qtde, 20);
        TSaldoInsumoObra::Linha semDocumento = outraVez.Linhas()[0];
        EXPECT_NE(outraVez.VerificarInsumo(semDocumento), QString()) << "lido como um documento novo, passa do orçamento";
        outraVez.DocumentoGravado = documento;
        TSaldoInsumoObra::Linha comDocumento = outraVez.Linhas()[0];
        EXPECT_EQ(outraVez.VerificarInsumo(comDocumento), QString());
    }

    // 5 passed before the save, then another desk's 10 was saved: the save's own check refuses it
    TSaldoInsumoObra s(nullptr);
    s.ToleranciaDaQuantidade = 0;
    s.AdicionarInsumo(12, 345, 5, 20);
    s.VerificarTolerancia();
    c.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (9001, 345, 10, 20)"));
    c.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (9001, 345, 5, 20)"));  // the document's own
    const int antes = Liberacoes();
    EXPECT_THROW(s.RegistrarAutorizacao(9001), EErro);
    EXPECT_EQ(Liberacoes(), antes);
    c.execute(QStringLiteral("delete from DOCPAGIT where NUMINT = 9001 and QTDE = 10"));
    EXPECT_NO_THROW(s.RegistrarAutorizacao(9001)) << "at the balance it passes";
    EXPECT_EQ(Liberacoes(), antes) << "nothing released, nothing logged";
}

} // namespace saldoinsumoobra_teste
