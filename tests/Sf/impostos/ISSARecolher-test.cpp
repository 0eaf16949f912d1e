// A service invoice's provision on a real database: the ISS is posted on its category's account;
// the ISS the customer does not withhold is the company's to collect and is credited to the
// account kept for it, or to the undefined marker when there is none. Debits equal credits
// either way.
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/LancamentosDoEditor.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Personalizacao.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace issarecolher_teste {

class ISSARecolher : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Keeps a dataset at one row when it starts empty: the first call appends, a later one edits
    // the current row. The set is opened first because isEmpty is asked of an open set.
    static void Linha(db::Dataset &d, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        if (!d.isActive())
            d.open();
        if (d.isEmpty())
            d.append();
        else
            d.edit();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }
};

TEST_F(ISSARecolher, NaProvisaoDaNotaDeServico)
{
    // Accounting integration has to be on before an editor is built; the assertion on
    // IntegracaoContabil below confirms that the editor took it.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    // These categories and the customer's CODCTA supply the accounts of the expected lines: 1120
    // for the customer, 3101 for the revenue and 3301 for the ISS.
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('REC', '3101'), ('ISSV', '3301')"));
    Sql(QString::fromUtf8("insert into CLIENTE (CLIENTE, SIGLACLI, CODCTA, \"Contabilizar Provisão\") values (70, 'C', '1120', 'S')"));
    Sql(QString::fromUtf8("update PEMPRESA set CatISSVenda='ISSV'"));
    // The category was written by plain SQL, so the parameters are reopened before the editors use
    // them.
    ModuloDados->ReabrirParametrosEmpresa();
    // Expected lines read account/side/value and are compared as one string, so their order counts
    // too.
    struct Caso {
        const char *nome, *retem, *conta;
        std::string linhas;
    } casos[] = {
        // the ISS line on its category and the ISS to collect against it
        {"not withheld: the ISS to collect", "N", "2199", "1120/D/1000 3301/D/50 3101/C/1000 2199/C/50"},
        // the line to collect takes the undefined marker, which the entry's check refuses
        {"not withheld, no account kept for it", "N", nullptr, "1120/D/1000 3301/D/50 3101/C/1000 XXXXXXXXX/C/50"},
        {"withheld by the customer", "S", "2199", "1120/D/950 3301/D/50 3101/C/1000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A null account clears the parameter, which is what leads to the XXXXXXXXX line.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ISSaRecolher", c.conta));
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        ASSERT_TRUE(e->IntegracaoContabil);
        db::Dataset &m = e->TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("CLIENTE")).setValue(70);
        m.fieldByName(QStringLiteral("RetemISS")).setValue(QString::fromLatin1(c.retem));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(1000.0);
        m.fieldByName(QStringLiteral("VALOR")).setValue(1000.0);
        m.fieldByName(QStringLiteral("TOTITENS")).setValue(1000.0);
        // When the customer withholds, the 50 goes into the header's expenses and no ISS payable
        // is filled; the customer's debit is then 1000 - 50 = 950.
        if (QString::fromLatin1(c.retem) == u"S")
            m.fieldByName(QStringLiteral("DESPESAS")).setValue(50.0);
        // Both switches are set directly, so the case does not depend on the editor deriving them
        // from the customer.
        e->ClienteRetemISS = e->ISSRetido = QString::fromLatin1(c.retem) == u"S";
        Linha(*e->Conjunto(QStringLiteral("qryDocpagev")), {{"CONTAEV", QStringLiteral("REC")}, {"VALOR", 1000.0}});
        Linha(*e->Conjunto(QStringLiteral("qryDocpagcc")), {{"CONTACC", QStringLiteral("X")}, {"VALOR", 1000.0}});
        // When it is not withheld, the ISS is a linked payable of 50 with its own category row,
        // and the customer still owes the full 1000.
        if (QString::fromLatin1(c.retem) != u"S") {
            const ConjuntosDaDespesa iss = ConjuntosDoMembro(*e, QStringLiteral("ISS"));
            ASSERT_TRUE(iss);
            Linha(*iss.Despesa, {{"VALORLCTO", 50.0}});
            Linha(*iss.Categorias, {{"CONTAEV", QStringLiteral("ISSV")}, {"VALOR", 50.0}});
        }
        const auto linhas = LinhasDaProvisaoDoDocumento(*e);
        // The lines come as an optional, which must hold a value before the loop dereferences it.
        ASSERT_TRUE(linhas.has_value());
        QStringList r;
        double debitos = 0, creditos = 0;
        for (const TLinhaContabil &l : *linhas) {
            // QString::number with its default format writes 1000.0 as "1000", matching the
            // expected text.
            r << QStringLiteral("%1/%2/%3").arg(l.Conta, QString(l.DebitoCredito), QString::number(l.Valor));
            (l.DebitoCredito == u'D' ? debitos : creditos) += l.Valor;
        }
        EXPECT_EQ(r.join(u' ').toStdString(), c.linhas);
        // Without withholding both sides reach 1050 (1000 + 50); with it, both reach 1000 (950 +
        // 50 against 1000).
        EXPECT_NEAR(debitos, creditos, 0.001);
    }
}

} // namespace issarecolher_teste
