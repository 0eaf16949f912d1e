// The service values of the items and the municipal data of a document on a real company: the
// ISS and its deductions, the gross value of a service, the "%" keys, one discount spread over
// the items, the customer withholding the ISS and the city where it is due.
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/controles/DBEdicao.h"

#include <QGroupBox>
#include <QLocale>

namespace valoresdeservico_teste {

class ValoresDeServico : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE, CGCCPF) values (1, 'Empresa', 'MG', 'Uberaba', '12345678000199')\n"
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE, CGCCPF) values (2, 'Pessoa', 'MG', 'Uberaba', '12345678901')\n"
            "insert into \"Municípios\" (\"CódigoIBGE\", UF, Cidade, Prefeitura) values (3170107, 'MG', 'Uberaba', 77)"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'EMP')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (2, 'PES')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (1, 'EMP')\n"
            "insert into TIPREF (TIPREF, DESCTIPO) values ('S1', 'Serviços')\n"
            "insert into REF (Numref, Ident, TipRef, Tipo, ISS) values (1, 'Consultoria', 'S1', 'S', 5)\n"
            "insert into ISSRefMunicipio (NUMREF, UF, Cidade, ISS, \"Redução\") values (1, 'MG', 'Uberaba', 2, 100)"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
    static QString Msg(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// The ISS of a service item at its city's rate; deductions up to the service value pass, a cent
// more is refused; a gross value less its discount gives the item's value, a larger discount
// is refused.
TEST_F(ValoresDeServico, ISSDeducoesEValorBruto)
{
    TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "CLIENTE", 1);
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 1);
    Por(itens, "QTDE", 1.0);
    Por(itens, "VALOR", 100.0);
    // the city's 2 % with no reduction of the base
    EXPECT_NEAR(Num(itens, "ISS"), 2, 1e-9);
    EXPECT_NEAR(Num(itens, "DeduçõesISS"), 0, 1e-9);
    EXPECT_EQ(Msg([&] { Por(itens, "DeduçõesISS", 100.0); }), QString());
    EXPECT_NEAR(Num(itens, "ISS"), 0, 1e-9);
    EXPECT_EQ(Msg([&] { Por(itens, "DeduçõesISS", 100.01); }),
              QString::fromUtf8("O valor das deduções da base do ISS deve ser menor ou igual que o valor do serviço"));
    Por(itens, "DeduçõesISS", 40.0);
    EXPECT_NEAR(Num(itens, "ISS"), 1.2, 1e-9);

    Por(itens, "ValorBrutoSV", 80.0);
    EXPECT_EQ(Msg([&] { Por(itens, "DescontoSV", 80.0); }), QString());
    EXPECT_NEAR(Num(itens, "VALOR"), 0, 1e-9);
    EXPECT_EQ(Msg([&] { Por(itens, "DescontoSV", 80.01); }), QStringLiteral("O desconto deve ser menor que o valor bruto"));
    Por(itens, "DescontoSV", 30.0);
    EXPECT_NEAR(Num(itens, "VALOR"), 50, 1e-9);
}

// With option 27, a person, or a customer that does not withhold, bears no ISS on the item.
TEST_F(ValoresDeServico, SemISSParaPessoaComAOpcao27)
{
    const struct {
        const char *nome;
        bool opcao;
        int cliente;
        const char *retem;
        double iss;
    } casos[] = {
        {"a company without the option", false, 1, "S", 2},
        {"a person without the option", false, 2, "S", 2},
        {"a person with the option", true, 2, "S", 0},
        {"a company that does not withhold, with the option", true, 1, "N", 0},
        {"a company that withholds, with the option", true, 1, "S", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        DefinirPersonalizacaoCliente(27, c.opcao);
        TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        Por(e.TabelaEdicao, "CLIENTE", c.cliente);
        e.Interativo = false;
        Por(e.TabelaEdicao, "RetemISS", QString::fromLatin1(c.retem));
        e.Interativo = true;
        db::Dataset &itens = *e.ItensDoDocumento();
        itens.append();
        Por(itens, "NUMREF", 1);
        Por(itens, "QTDE", 1.0);
        Por(itens, "VALOR", 100.0);
        EXPECT_NEAR(Num(itens, "ISS"), c.iss, 1e-9);
        itens.cancel();
    }
}

// "10" and "%" in the discount to spread of goods of 2,345.67 gives 234.57; the spread of 10.00
// over three equal items puts the cent the rounding leaves on the last one.
TEST_F(ValoresDeServico, PorcentualERateioDoDesconto)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "TOTITENS", 2345.67);
    EXPECT_EQ(e.PorcentualDoDescontoRateado(QStringLiteral("10")), QStringLiteral("234,57"));
    Por(e.TabelaEdicao, "TOTITENS", 30.0);
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    for (int i = 0; i < 3; ++i) {
        itens.append();
        Por(itens, "QTDE", 1.0);
        Por(itens, "VALOR", 10.0);
        itens.post();
    }
    e.Interativo = true;
    itens.first();
    itens.next();
    e.RatearDescontoEntreOsItens(10);
    EXPECT_EQ(itens.recNo(), 2);
    std::vector<double> d;
    for (itens.first(); !itens.eof(); itens.next())
        d.push_back(Num(itens, "DescontoItem"));
    EXPECT_EQ(d, (std::vector<double>{3.333333, 3.333333, 3.343333}));
    // an item's own "%": six places a unit
    itens.first();
    e.CalcularPorcentualDoItem(QLocale().toString(33.3333333, 'f', 7), QStringLiteral("DescontoItem"), QStringLiteral("VALOR"));
    EXPECT_NEAR(Num(itens, "DescontoItem"), 3.333333, 1e-12);
}

// The customer withholding the ISS of a sale: a pending ISS payable of 50.00 moves to DESPESAS
// and back; a settled one keeps its value.
TEST_F(ValoresDeServico, OISSRetidoPeloCliente)
{
    TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &m = e.TabelaEdicao;
    Por(m, "CLIENTE", 1);
    e.Interativo = false;
    Por(m, "RetemISS", QStringLiteral("N"));
    e.Interativo = true;
    db::Dataset *iss = e.Conjunto(QStringLiteral("qryISS"));
    ASSERT_TRUE(iss && iss->isActive());
    iss->append();
    Por(*iss, "Tipo", QStringLiteral("ISS"));
    Por(*iss, "VALORLCTO", 50.0);
    Por(m, "RetemISS", QStringLiteral("S"));
    EXPECT_TRUE(e.ISSRetido);
    EXPECT_TRUE(e.ClienteRetemISS);
    EXPECT_NEAR(Num(m, "DESPESAS"), 50, 1e-9);
    EXPECT_NEAR(Num(*iss, "VALORLCTO"), 0, 1e-9);
    Por(m, "RetemISS", QStringLiteral("N"));
    EXPECT_FALSE(e.ISSRetido);
    EXPECT_NEAR(Num(m, "DESPESAS"), 0, 1e-9);
    EXPECT_NEAR(Num(*iss, "VALORLCTO"), 50, 1e-9);
    // settled: the payable keeps its 50.00, and no withheld value appears on the document
    Por(*iss, "SITPGTO", QStringLiteral("Q"));
    Por(m, "RetemISS", QStringLiteral("S"));
    EXPECT_NEAR(Num(m, "DESPESAS"), 0, 1e-9);
    EXPECT_NEAR(Num(*iss, "VALORLCTO"), 50, 1e-9);
    Por(m, "DESPESAS", 12.0);
    Por(m, "RetemISS", QStringLiteral("N"));
    EXPECT_NEAR(Num(m, "DESPESAS"), 0, 1e-9);
    EXPECT_NEAR(Num(*iss, "VALORLCTO"), 50, 1e-9);
}

// The place of the service: a new state clears the city. A service taken whose ISS was not
// withheld for reason "05" takes its ISS destination from the incidence city's city hall (0 for
// a city the table lacks); with another reason and the DES box shown, nothing is taken and the
// incidence edits are disabled.
TEST_F(ValoresDeServico, LocalDaPrestacaoEIncidencia)
{
    TEdicaoDocFinanceiro e(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &m = e.TabelaEdicao;
    Por(m, "CidadeLocalDaPrestação", QStringLiteral("Uberaba"));
    Por(m, "EstadoLocalDaPrestação", QStringLiteral("SP"));
    EXPECT_TRUE(m.fieldByName(QString::fromUtf8("CidadeLocalDaPrestação")).isNull());

    std::vector<double> destinos;
    int preparadas = 0;
    e.DespesasVinculadas.DefinirDestinoISS = [&](double d) { destinos.push_back(d); };
    e.DespesasVinculadas.PrepararDespesaISS = [&] { ++preparadas; };
    Por(m, "MotivoNãoRetenção", QStringLiteral("05"));
    Por(m, "EstadoIncidênciaISSQN", QStringLiteral("MG"));
    Por(m, "CidadeIncidênciaISSQN", QStringLiteral("Uberaba"));
    Por(m, "CidadeIncidênciaISSQN", QStringLiteral("Araxá"));
    EXPECT_EQ(destinos, (std::vector<double>{77, 0}));
    EXPECT_EQ(preparadas, 2);
    ASSERT_TRUE(e.gbxDESDocrec);
    for (QWidget *w = e.gbxDESDocrec; w && w != &e; w = w->parentWidget())
        w->setVisible(true);
    ASSERT_TRUE(e.gbxDESDocrec->isVisibleTo(&e));
    Por(m, "MotivoNãoRetenção", QStringLiteral("01"));
    Por(m, "CidadeIncidênciaISSQN", QStringLiteral("Uberaba"));
    EXPECT_EQ(destinos.size(), 2u);
    ASSERT_TRUE(e.edtMunicipioIncidencia);
    EXPECT_FALSE(e.edtMunicipioIncidencia->isEnabled());
}

} // namespace valoresdeservico_teste
