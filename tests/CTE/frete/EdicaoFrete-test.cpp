// The freight prices' editors on a real company: a run of prices keeps the last client, the key's
// empty parts are stored as empty and a new origin is offered next time; "Alteração" lists only
// the client's prices, writes each corrected row at once and closes again on "Inclusão". Through
// keys and clicks: the client, the category, the carrier and the region picked by name from the
// shared lookups (inactive ones not offered), and the grid's cells with their lists.
#include "CTE/frete/precos/EdicaoFrete.h"
#include "CTE/frete/precos/EdicaoFreteContratado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "NaJanela_p.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

using namespace testefrete;

class EdicaoFrete : public ComConsultas {
protected:
    void SetUp() override
    {
        ComConsultas::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        Registrar(12, Papel::Cliente, QStringLiteral("Cliente Doze"));
        Registrar(13, Papel::Cliente, QStringLiteral("Outro"));
        Registrar(14, Papel::Cliente, QStringLiteral("Antigo"), true);
        Registrar(10, Papel::Transportadora, QStringLiteral("Transportadora Dez"));
        Registrar(13, Papel::Transportadora);
        Registrar(15, Papel::Transportadora, QStringLiteral("Fechada"), true);
        ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Inativo) values ('301', 'Fretes', 'N'), "
                                                    "('302', 'Velha', 'S')"));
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
    static void Aba(QTabWidget *paginas, int i)
    {
        QTabBar *barra = paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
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

namespace {

// "Inclusão" through the keys: the client and the category picked by name beside their codes,
// only the active ones offered, a code typed showing its name, and the price saved by "Aplicar".
TEST_F(EdicaoFrete, ClienteECategoriaPeloNome)
{
    TEdicaoFrete e;
    Mostrar(e);
    ASSERT_TRUE(e.cbxCliente && e.cbxCategoria);
    EXPECT_EQ(Itens(e.cbxCliente), (QStringList{QStringLiteral("Cliente Doze"), QStringLiteral("Outro")}));
    EXPECT_EQ(Itens(e.cbxCategoria), QStringList{QStringLiteral("Fretes")});
    DigitarESair(e.cbxCliente, QStringLiteral("Outro"));
    EXPECT_EQ(e.edtCliente->text().trimmed(), QStringLiteral("13"));
    DigitarESair(e.cbxOrigem, QStringLiteral("Ipatinga"));
    DigitarESair(e.edtCategoria, QStringLiteral("301"));
    EXPECT_EQ(e.cbxCategoria->currentText(), QStringLiteral("Fretes"));
    DigitarESair(e.edtValorFrete, QStringLiteral("650"));
    QTest::mouseClick(e.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(Valor(QStringLiteral("select Categoria from Frete where Cliente = 13 and Origem = 'Ipatinga'")).toString(), QStringLiteral("301"))
        << presenter.texts().join(u'\n').toStdString();
}

// "Inclusão"'s origin, destination and vehicle type are drop-downs of the values already in the
// table: an origin chosen from its opened list by keys, a vehicle type by the arrow on the closed
// box, a destination typed outside the list; all saved as shown, and the new destination offered
// once the price is saved.
TEST_F(EdicaoFrete, OrigemDestinoEVeiculoDasListas)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) "
                                                   "values (13, 'Contagem', 'Vitória', 'Carreta', '', 500, 0), (13, 'Betim', 'Santos', 'Truck', '301', 650, 0)"));
    TEdicaoFrete e;
    Mostrar(e);
    ASSERT_TRUE(e.cbxOrigem && e.cbxDestino && e.cbxVeiculo);
    EXPECT_EQ(Itens(e.cbxOrigem), (QStringList{QStringLiteral("Betim"), QStringLiteral("Contagem")}));
    EXPECT_EQ(Itens(e.cbxDestino), (QStringList{QStringLiteral("Santos"), QString::fromUtf8("Vitória")}));
    EXPECT_EQ(Itens(e.cbxVeiculo), (QStringList{QStringLiteral("Carreta"), QStringLiteral("Truck")}));
    DigitarESair(e.edtCliente, QStringLiteral("12"));

    ClicarEm(e.cbxOrigem);
    Tecla(Qt::Key_F4);
    QAbstractItemView *lista = e.cbxOrigem->view();
    ASSERT_TRUE(lista->isVisible());
    for (int i = 0; i < 4 && lista->currentIndex().data().toString() != QStringLiteral("Contagem"); ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Origem")).asString(), QStringLiteral("Contagem"));

    DigitarESair(e.cbxDestino, QStringLiteral("Ipatinga"));
    ClicarEm(e.cbxVeiculo);
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(e.cbxVeiculo->currentText(), QStringLiteral("Truck"));
    Tecla(Qt::Key_Tab);
    DigitarESair(e.edtValorFrete, QStringLiteral("720"));
    QTest::mouseClick(e.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(Valor(QString::fromUtf8("select Origem + '|' + Destino + '|' + [TipoVeículo] + '|' + Categoria from Frete where Cliente = 12"))
                  .toString(),
              QStringLiteral("Contagem|Ipatinga|Truck|"))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Itens(e.cbxDestino), (QStringList{QStringLiteral("Ipatinga"), QStringLiteral("Santos"), QString::fromUtf8("Vitória")}));
    // the next price of the run starts at the origin, the client kept
    QTest::mouseClick(e.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(e.edtCliente->text().trimmed(), QStringLiteral("12"));
    EXPECT_TRUE(Foco() == e.cbxOrigem || Foco() == e.cbxOrigem->lineEdit());
    EXPECT_TRUE(e.cbxOrigem->currentText().isEmpty());
}

// "Alteração" through the keys: the origin's cell drops the origins typed before and takes a new
// one as typed; the category's cell takes a code of the list and shows its name; moving off the
// row writes it.
TEST_F(EdicaoFrete, AlteracaoComAsListasNasCelulas)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) "
                                                   "values (12, 'Contagem', 'Betim', 'Truck', '', 500, 0), (12, 'Contagem', 'Vitória', 'Truck', '', 800, 0)"));
    TEdicaoFrete e;
    Mostrar(e);
    DigitarESair(e.edtCliente, QStringLiteral("12"));
    Aba(e.pgcFrete, 1);
    ASSERT_TRUE(e.qryAltera.isActive());
    ASSERT_EQ(e.qryAltera.recordCount(), 2);
    EXPECT_EQ(Itens(e.cbxOrigemAltera), (QStringList{QStringLiteral("Betim"), QStringLiteral("Contagem")}));
    EXPECT_EQ(Itens(e.cbxVeiculoAltera), QStringList{QStringLiteral("Truck")});
    // a second click on the current cell opens its editor; the category is typed as its list
    // shows it, under the categories' mask
    ASSERT_EQ(e.cbxCategoriaAltera->count(), 1);
    const QString categoria = e.cbxCategoriaAltera->itemText(0);
    for (const auto &[coluna, texto] : {std::pair{QStringLiteral("Origem"), QStringLiteral("Sete Lagoas")}, std::pair{QStringLiteral("Categoria"), categoria}}) {
        ClicarNaCelula(e.dbgAltera, 0, coluna);
        ClicarNaCelula(e.dbgAltera, 0, coluna);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        Tecla(Qt::Key_A, Qt::ControlModifier);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    }
    EXPECT_EQ(TextoDaCelula(e.dbgAltera, 0, QString::fromUtf8("Descrição")), QStringLiteral("Fretes"));
    ClicarNaCelula(e.dbgAltera, 1, QStringLiteral("Valor do frete"));
    EXPECT_EQ(Valor(QString::fromUtf8("select Origem + '|' + Categoria from Frete where Cliente = 12 and Destino = 'Betim'")).toString(),
              QStringLiteral("Sete Lagoas|301"))
        << presenter.texts().join(u'\n').toStdString();
    // the origin typed in the grid is offered on "Inclusão"
    Aba(e.pgcFrete, 0);
    EXPECT_EQ(Itens(e.cbxOrigem), (QStringList{QStringLiteral("Betim"), QStringLiteral("Contagem"), QStringLiteral("Sete Lagoas")}));
}

// The carriers' twin through the keys: the active carriers by name, the region by its name.
TEST_F(EdicaoFrete, ContratadoComTransportadoraERegiaoPeloNome)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into REGIAO (CODREGIAO, DESCRICAO) values ('N1', 'Norte'), ('S1', 'Sul')"));
    TEdicaoFreteContratado e;
    Mostrar(e);
    ASSERT_TRUE(e.cbxTransportadora && e.cbxRegiao);
    EXPECT_EQ(Itens(e.cbxTransportadora), (QStringList{QStringLiteral("Outro"), QStringLiteral("Transportadora Dez")}));
    EXPECT_EQ(Itens(e.cbxRegiao), (QStringList{QStringLiteral("Norte"), QStringLiteral("Sul")}));
    DigitarESair(e.cbxTransportadora, QStringLiteral("Transportadora Dez"));
    EXPECT_EQ(e.edtTransportadora->text().trimmed(), QStringLiteral("10"));
    DigitarESair(e.cbxRegiao, QStringLiteral("Sul"));
    EXPECT_EQ(e.edtRegiao->text().trimmed(), QStringLiteral("S1"));
    // a code typed shows the name
    DigitarESair(e.edtRegiao, QStringLiteral("n1"));
    EXPECT_EQ(e.cbxRegiao->currentText(), QStringLiteral("Norte"));
    DigitarESair(e.findChild<TDBEdicao *>(QStringLiteral("edtFrete")), QStringLiteral("2"));
    QTest::mouseClick(e.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Região] from FreteContratado where Transportadora = 10")).toString(), QStringLiteral("N1"))
        << presenter.texts().join(u'\n').toStdString();
}

}
