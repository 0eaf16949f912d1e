// Around paying a document in the editor: the cost centre bound to a place, the own issue of an
// NF-e and its default series, and the ICMS ST payable of an acquired transport service.
#include "Sf/parcelas/QuitacaoNoEditor.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace pagamentonoeditor_teste {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

class PagamentoNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    void Parametro(const char *coluna, const char *valor)
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d)
            throw std::runtime_error(componente);
        if (!d->isActive())
            d->open();
        return *d;
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, Valores valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    template <class F>
    static QString Mensagem(F f)
    {
        try {
            f();
        } catch (const std::exception &erro) {
            return QString::fromUtf8(erro.what());
        }
        return {};
    }
};

// A cost centre bound to a place serves only that place's payables; a free one and receivables
// pass. The line refuses it as it takes it, keeping what it had, and a change of the document's
// place is checked against the current line.
TEST_F(PagamentoNoEditor, CentroDeCustoDoLocal)
{
    Sql(QStringLiteral("insert into LCBA9 (CONTACC, LocalCC) values ('CC1', '002'), ('CC2', NULL)"));
    const QString recusa = QString::fromUtf8("O local 002 está informado no cadastro do centro de custo CC1. Portanto o centro de custo só pode "
                                             "ser usado em lançamentos deste local.");
    struct Caso {
        const char *nome, *tabela, *local, *centro;
        QString resultado;
    } casos[] = {
        {"another place", "DOCPAG", "001", "CC1", recusa},
        {"its place", "DOCPAG", "002", "CC1", {}},
        {"a free cost centre", "DOCPAG", "001", "CC2", {}},
        {"a receivable", "DOCREC", "001", "CC1", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(0, c.tabela);
        Cabecalho(*e, {{"LOCAL", QString::fromLatin1(c.local)}});
        db::Dataset &cc = D(*e, "qryDocpagcc");
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("ANTES"));
        EXPECT_EQ(Mensagem([&] { cc.fieldByName(QStringLiteral("CONTACC")).setValue(QString::fromLatin1(c.centro)); }), c.resultado);
        EXPECT_EQ(cc.fieldByName(QStringLiteral("CONTACC")).asString(),
                  c.resultado.isEmpty() ? QString::fromLatin1(c.centro) : QStringLiteral("ANTES"));
        cc.post();
        EXPECT_EQ(Mensagem([&] { VerificarLocalDoCentroDeCusto(*e); }), QString());
    }
    auto e = Editor(0, "DOCPAG");
    Cabecalho(*e, {{"LOCAL", QStringLiteral("002")}});
    db::Dataset &cc = D(*e, "qryDocpagcc");
    cc.append();
    cc.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("CC1"));
    cc.post();
    EXPECT_EQ(Mensagem([&] { e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001")); }), recusa);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("002"));
}

// Ticked by the operator on an NF-e, the branch's default series; ticked by the program, the
// series stays; the number is locked when the company keeps NF-e numbers to itself.
TEST_F(PagamentoNoEditor, EmissaoPropria)
{
    Parametro("PermiteDigitarNumeroEmNFe", "N");
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'NF-e', '55')"));
    Sql(QStringLiteral("insert into FILIAL (FILIAL, SeriePadraoNFe) values ('01', '7')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('001', '01')"));
    CriarMDConsultas();
    auto e = Editor(7, "DOCPAG");
    Cabecalho(*e, {{"LOCAL", QStringLiteral("001")}, {"CODDOC", QStringLiteral("NFE")}, {"SERDOC", QStringLiteral("1")},
                   {"EmissãoNotaFiscal", QStringLiteral("P")}});
    EmissaoPropriaClick(*e, false);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).asString().trimmed(), QStringLiteral("1"));
    EmissaoPropriaClick(*e, true);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).asString().trimmed(), QStringLiteral("7"));
    ASSERT_NE(e->edtNumdoc, nullptr);
    EXPECT_FALSE(e->edtNumdoc->isEnabled());
    Cabecalho(*e, {{"EmissãoNotaFiscal", QStringLiteral("T")}});
    EmissaoPropriaClick(*e, true);
    EXPECT_TRUE(e->edtNumdoc->isEnabled());
}

// An acquired transport service keeps 80 % of its ICMS in the open ICMS ST payable it generates.
TEST_F(PagamentoNoEditor, ICMSSTDoFrete)
{
    Parametro("ForICMSSTCT", "5");
    Parametro("DocICMSSTCT", "GNR");
    Parametro("CatICMSSTCT", "ST");
    auto e = Editor(23, "DOCPAG");
    ASSERT_TRUE(e->Estado.Parametros.ICMSSTCTConfigurado);
    Cabecalho(*e, {{"CODFIS", QStringLiteral("1352")}, {"ICM", 100.0}});
    e->AtualizarICMSSTDeFrete();
    db::Dataset &st = D(*e, "qryICMSSTCT");
    EXPECT_DOUBLE_EQ(st.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 80.0);
}

} // namespace pagamentonoeditor_teste
