// The component values of the sale documents: an item's shares over a table of cases, and the
// rebuild on a real company database, one document per transaction: a run stopped by a failing
// document or by a cancel leaves every document whole, its rows rebuilt or as they were.
#include "PD/componentes/AnaliseComposto.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace componentes_teste {

TEST(PartesDoItem, ValorDividoPelosFatores)
{
    const struct {
        double qtde, valor;
        std::vector<pd::TFatorDoComponente> fatores;
        std::vector<double> valores, quantidades;
    } casos[] = {
        {3, 10, {{1, 1}, {2, 1}, {3, 1}}, {10, 10, 10}, {3, 3, 3}},
        {1, 10, {{1, 1}, {2, 1}, {3, 1}}, {3.33, 3.33, 3.34}, {1, 1, 1}},
        // 10.005 is cut to 10.00 before it is shared
        {1, 10.005, {{1, 1}, {2, 1}}, {5, 5}, {1, 1}},
        // factors adding up to 0: the whole value on the last
        {2, 5, {{1, 0}, {2, 0}}, {0, 10}, {0, 0}},
        // quantities to 3 places
        {1, 6, {{1, 0.33333}, {2, 0.66667}}, {2, 4}, {0.333, 0.667}},
    };
    for (const auto &c : casos) {
        const auto partes = pd::PartesDoItem(c.qtde, c.valor, c.fatores);
        ASSERT_EQ(partes.size(), c.valores.size());
        double soma = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            EXPECT_DOUBLE_EQ(partes[i].valor, c.valores[i]) << c.qtde << " x " << c.valor << " #" << i;
            EXPECT_DOUBLE_EQ(partes[i].qtde, c.quantidades[i]);
            soma += partes[i].valor;
        }
        EXPECT_NEAR(soma, std::floor(c.qtde * c.valor * 100 + 1e-7) / 100, 1e-9);
    }
    EXPECT_TRUE(pd::PartesDoItem(1, 10, {}).empty());
}

class ComponentesNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into REF (Numref, Ident) values (1, 'Kit'), (2, 'Outro kit'), (10, 'Parte A'), (11, 'Parte B'), (12, 'Parte C')",
                 "insert into Composto (NUMREF, Produto, Fator) values (1, 10, 1), (1, 11, 1), (1, 12, 1), (2, 10, 2)",
                 "insert into DOCREC (NUMINT, TIPO, TIPMOV) values (1, 'Venda', 'S'), (2, 'Simples remessa', 'S'), (3, 'Devolução', 'S')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (1, 1, 1, 10), (1, 2, 1, 4), (2, 1, 3, 10), (3, 1, 1, 10)",
                 // an old component row the rebuild replaces
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, Valorcomp, Componente) values (2, 10, 99, 99, 'S')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static QString Componentes()
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select NUMINT, NUMREF, QTDE, Valorcomp from DOCRECIT where Componente = 'S' order by NUMINT, NUMREF"));
        d.open();
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << QStringLiteral("%1|%2|%3|%4").arg(d.field(0).asString(), d.field(1).asString()).arg(d.field(2).asFloat()).arg(d.field(3).asFloat());
        return l.join(u';');
    }
};

// Two items sharing a component gather in one row; documents of other kinds are left alone.
TEST_F(ComponentesNoBanco, RecalculaCadaNotaDeVenda)
{
    EXPECT_TRUE(pd::RecalcularComponentes(ModuloDados->Empresa, nullptr));
    EXPECT_EQ(Componentes(), QStringLiteral("1|10|3|7.33;1|11|1|3.33;1|12|1|3.34;2|10|3|10;2|11|3|10;2|12|3|10"));
    const QString antes = Componentes();
    EXPECT_TRUE(pd::RecalcularComponentes(ModuloDados->Empresa, nullptr));
    EXPECT_EQ(Componentes(), antes) << "running again gives the same rows";
}

// A cancel after the first document: the first rebuilt, the second as it was.
TEST_F(ComponentesNoBanco, CancelarDeixaDocumentosInteiros)
{
    class TCancela : public TEvolucao {
    public:
        bool Cancelado() override { return true; }
    } evolucao;
    EXPECT_FALSE(pd::RecalcularComponentes(ModuloDados->Empresa, &evolucao));
    EXPECT_EQ(Componentes(), QStringLiteral("1|10|3|7.33;1|11|1|3.33;1|12|1|3.34;2|10|99|99"));
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    // a document failing half-way keeps its old rows
    if (!NoPostgres()) {
        ModuloDados->Empresa.executeNative(QStringLiteral("create trigger FalhaNoComponente before insert on DOCRECIT "
                                                          "when new.NUMREF = 12 and new.NUMINT = 2 begin select raise(abort, 'falha'); end"));
        EXPECT_ANY_THROW(pd::RecalcularComponentesDoDocumento(ModuloDados->Empresa, 2));
        EXPECT_EQ(Componentes(), QStringLiteral("1|10|3|7.33;1|11|1|3.33;1|12|1|3.34;2|10|99|99"));
    }
}

}
