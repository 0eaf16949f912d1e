// The freight prices' editors on a real company: a run of prices keeps the last client, the key's
// empty parts are stored as empty and a new origin is offered next time; "Alteração" lists only
// the client's prices, writes each corrected row at once and closes again on "Inclusão".
#include "CTE/frete/precos/EdicaoFrete.h"
#include "CTE/frete/precos/EdicaoFreteContratado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

class EdicaoFrete : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (12, 'Cliente Doze'), (13, 'Outro')"));
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) "
                                                       "values (13, 'Betim', 'Santos', 'Truck', '', 700, 0)"));
    }
    static QVariant Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0); }
    static QString Gravar(TEdicaoBase &e)
    {
        QString mensagem;
        int k = 0;
        e.GravarRegistro(false, mensagem, &k, true);
        return mensagem;
    }
};

TEST_F(EdicaoFrete, UmaSequenciaDePrecosDoMesmoCliente)
{
    TEdicaoFrete e;
    e.btnIncluirClick();
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).isNull());
    db::Dataset &m = e.TabelaEdicao;
    m.fieldByName(QStringLiteral("Cliente")).setValue(12);
    m.fieldByName(QStringLiteral("Origem")).setValue(QStringLiteral("Contagem"));
    m.fieldByName(QStringLiteral("ValorFrete")).setValue(900.0);
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(e.UltimoCliente, 12);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from Frete where Cliente = 12 and Origem = 'Contagem' and Destino = '' and Categoria = ''")).toInt(),
              1);
    EXPECT_TRUE(e.Valores(QStringLiteral("Origem")).contains(QStringLiteral("Contagem")));
    e.btnIncluirClick();
    EXPECT_EQ(m.fieldByName(QStringLiteral("Cliente")).asInteger(), 12);
    m.fieldByName(QStringLiteral("Origem")).setValue(QStringLiteral("Contagem"));
    m.fieldByName(QStringLiteral("Destino")).setValue(QStringLiteral("Betim"));
    m.fieldByName(QStringLiteral("ValorFrete")).setValue(400.0);
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Frete where Cliente = 12")).toInt(), 2);
}

TEST_F(EdicaoFrete, AlteracaoListaOClienteEGravaCadaLinha)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) "
                                                   "values (12, 'Contagem', 'Betim', 'Truck', '', 500, 0), (12, 'Contagem', 'Vitória', 'Truck', '', 800, 0)"));
    TEdicaoFrete e;
    e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(12);
    e.pgcFrete->setCurrentIndex(1);
    ASSERT_TRUE(e.qryAltera.isActive());
    EXPECT_EQ(e.qryAltera.recordCount(), 2);
    EXPECT_FALSE(e.btnAplicar->isEnabled());
    e.qryAltera.last();
    e.qryAltera.edit();
    e.qryAltera.fieldByName(QStringLiteral("ValorFrete")).setValue(850.0);
    e.qryAltera.post();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select ValorFrete from Frete where Cliente = 12 and Destino = 'Vitória'")).toDouble(), 850);
    e.qryAltera.first();
    e.qryAltera.remove();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Frete where Cliente = 12")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Frete where Cliente = 13")).toInt(), 1);
    e.pgcFrete->setCurrentIndex(0);
    EXPECT_FALSE(e.qryAltera.isActive());
}

}

namespace {

// The carriers' twin: a run of regions keeps the carrier; "Alteração" lists and writes the
// carrier's regions, "Aplicar" off there.
TEST_F(EdicaoFrete, ContratadoGuardaATransportadoraEListaSuasRegioes)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into REGIAO (CODREGIAO, DESCRICAO) values ('N1', 'Norte'), ('S1', 'Sul')"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into FreteContratado (Transportadora, [Região], Frete) values (13, 'S1', 2)"));
    TEdicaoFreteContratado e;
    e.btnIncluirClick();
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("Transportadora")).isNull());
    db::Dataset &m = e.TabelaEdicao;
    m.fieldByName(QStringLiteral("Transportadora")).setValue(10);
    m.fieldByName(QString::fromUtf8("Região")).setValue(QStringLiteral("N1"));
    m.fieldByName(QStringLiteral("Frete")).setValue(1.5);
    ASSERT_EQ(Gravar(e), QString());
    e.btnIncluirClick();
    EXPECT_EQ(m.fieldByName(QStringLiteral("Transportadora")).asInteger(), 10);
    m.fieldByName(QString::fromUtf8("Região")).setValue(QStringLiteral("S1"));
    m.fieldByName(QStringLiteral("Frete")).setValue(1.8);
    ASSERT_EQ(Gravar(e), QString());
    e.pgcFrete->setCurrentIndex(1);
    ASSERT_TRUE(e.qryAltera.isActive());
    EXPECT_EQ(e.qryAltera.recordCount(), 2);
    EXPECT_EQ(e.qryAltera.fieldByName(QStringLiteral("NomeRegiao")).asString(), QStringLiteral("Norte"));
    EXPECT_FALSE(e.btnAplicar->isEnabled());
    e.qryAltera.edit();
    e.qryAltera.fieldByName(QStringLiteral("Frete")).setValue(1.6);
    e.qryAltera.post();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Frete from FreteContratado where Transportadora = 10 and [Região] = 'N1'")).toDouble(), 1.6);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Frete from FreteContratado where Transportadora = 13")).toDouble(), 2);
    e.pgcFrete->setCurrentIndex(0);
    EXPECT_FALSE(e.qryAltera.isActive());
}

}
