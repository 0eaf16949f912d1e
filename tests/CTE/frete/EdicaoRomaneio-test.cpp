// The romaneio editor on a real company: the footer's totals through a changed weight, an
// insert cancelled and a delete; a new romaneio saved with its items and numbered, one without
// freight refused; the client's prices filling the freight; billed items and a romaneio that
// has them neither changed nor deleted.
#include "CTE/frete/romaneio/EdicaoRomaneio.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QLocale>
#include <QPushButton>

namespace {

class EdicaoRomaneio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Cliente'), (201, 'Fornecedor')"));
        for (const char *sql : {
                 "insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete) values (1, 100, '2026-03-02 00:00:00', 500), "
                 "(2, 100, '2026-03-02 00:00:00', 300)",
                 "insert into Romaneioit (Romaneio, Fornecedor, Numdoc, Valor, Peso, Volume, NUMINT) values "
                 "(1, 201, 11, 100, 10, 1, null), (1, 201, 12, 250.5, 20, 2, null), (1, 201, 13, 49.5, 5, 1, null), "
                 "(2, 201, 21, 80, 8, 1, 70)",
                 "insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) values "
                 "(100, 'Contagem', 'Betim', 'Truck', '301', 900, 0.5), (100, 'Contagem', 'Santos', 'Carreta', '302', 2500, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QVariant Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0); }
    static void Abrir(TEdicaoRomaneio &e, int numrom)
    {
        e.DefinirTextoDaChave(QString::number(numrom));
        e.BuscarRegistroDaChave();
    }
    static QString Rodape(TEdicaoRomaneio &e, const char *coluna)
    {
        return e.dbgItens->footerText(e.dbgItens->datasetModel()->columnOf(QString::fromLatin1(coluna)));
    }
    static QString Gravar(TEdicaoRomaneio &e, int *chave = nullptr)
    {
        QString mensagem;
        int k = 0;
        e.GravarRegistro(false, mensagem, chave ? chave : &k, true);
        return mensagem;
    }
};

TEST_F(EdicaoRomaneio, RodapeSegueOsItens)
{
    const QLocale l;
    TEdicaoRomaneio e(2);
    Abrir(e, 1);
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(400.0, 'f', 2));
    EXPECT_DOUBLE_EQ(e.TotalPeso, 35);
    db::Dataset &d = e.qryRomaneioit;
    d.first();
    d.edit();
    d.fieldByName(QStringLiteral("Peso")).setValue(12.0);
    EXPECT_EQ(Rodape(e, "Peso"), l.toString(37.0, 'f', 2));
    d.post();
    EXPECT_DOUBLE_EQ(e.TotalPeso, 37);
    d.edit();
    d.fieldByName(QStringLiteral("Peso")).setValue(12.0000001);
    d.post();
    EXPECT_NEAR(e.TotalPeso, 37, 1e-6);
    d.append();
    d.fieldByName(QStringLiteral("Valor")).setValue(30.0);
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(430.0, 'f', 2));
    d.cancel();
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(400.0, 'f', 2));
    d.last();
    d.remove();
    EXPECT_DOUBLE_EQ(e.TotalValor, 350.5);
    EXPECT_DOUBLE_EQ(e.TotalVolume, 3);
    EXPECT_TRUE(e.btnAplicar->isEnabled());
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 1")).toInt(), 2);
    // the column keeps four places on one engine and the whole value on the other
    EXPECT_NEAR(Valor(QStringLiteral("select sum(Peso) from Romaneioit where Romaneio = 1")).toDouble(), 32, 1e-6);
}

TEST_F(EdicaoRomaneio, NovoComItensSemFreteRecusado)
{
    TEdicaoRomaneio e(1);
    EXPECT_FALSE(e.btnExcluir->isVisible() && e.btnExcluir->isVisibleTo(&e));
    e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(100);
    db::Dataset &d = e.qryRomaneioit;
    d.append();
    d.fieldByName(QStringLiteral("Fornecedor")).setValue(201);
    d.fieldByName(QStringLiteral("Valor")).setValue(75.0);
    d.post();
    EXPECT_EQ(Gravar(e), QString::fromUtf8(frete::RomaneioSemValor));
    e.TabelaEdicao.fieldByName(QStringLiteral("ValorFrete")).setValue(0.0000003);
    EXPECT_EQ(Gravar(e), QString::fromUtf8(frete::RomaneioSemValor));
    e.TabelaEdicao.fieldByName(QStringLiteral("ValorFrete")).setValue(120.0);
    int chave = 0;
    ASSERT_EQ(Gravar(e, &chave), QString());
    EXPECT_EQ(chave, 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 3 and Fornecedor = 201")).toInt(), 1);
}

TEST_F(EdicaoRomaneio, PrecoDoClientePreencheOFrete)
{
    TEdicaoRomaneio e(1);
    e.lblFreteClick([](db::Dataset &) { return true; });
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Não há cliente definido")));
    e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(100);
    int linhas = 0;
    e.lblFreteClick([&](db::Dataset &f) {
        linhas = f.recordCount();
        f.last();
        return true;
    });
    EXPECT_EQ(linhas, 2);
    db::Dataset &m = e.TabelaEdicao;
    EXPECT_EQ(m.fieldByName(QStringLiteral("TipoVeiculo")).asString(), QStringLiteral("Carreta"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("Categoria")).asString(), QStringLiteral("302"));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("ValorFrete")).asFloat(), 2500);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("AdValoren")).asFloat(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("Embarque")).asDateTime().date(), ModuloDados->ObterDataServidor());
    // cancelled: nothing changes
    e.lblFreteClick([](db::Dataset &f) {
        f.first();
        return false;
    });
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("ValorFrete")).asFloat(), 2500);
}

TEST_F(EdicaoRomaneio, ItemFaturadoNaoEAlteradoNemExcluido)
{
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    TEdicaoRomaneio e(2);
    Abrir(e, 2);
    db::Dataset &d = e.qryRomaneioit;
    ASSERT_EQ(d.recordCount(), 1);
    try {
        d.edit();
        ADD_FAILURE() << "a billed item was edited";
    } catch (const EErro &erro) {
        EXPECT_TRUE(erro.Mensagem().contains(QString::fromUtf8("já foi faturado no documento 70"))) << erro.Mensagem().toStdString();
    }
    EXPECT_THROW(d.remove(), EErro);
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_THROW(e.btnExcluirClick(nullptr), EAbort);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O romaneio 2 já foi faturado no documento 70 e não pode ser excluído")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneio where Numrom = 2")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 2")).toInt(), 1);
}

}
