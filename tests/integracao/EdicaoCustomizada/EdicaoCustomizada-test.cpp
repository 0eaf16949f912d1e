// A record window whose customisation follows its item grid: an empty new line goes when the
// operator leaves the grid, moves off the line or saves, one with a typed value is stored; and
// the entity takes its base values after each load and save.
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A contract with its works in an editing grid, and a list of other works in a plain grid
// that is no item grid of the record.
class TEdicaoDeContrato : public TEdicaoBase {
public:
    explicit TEdicaoDeContrato(std::unique_ptr<TSolicitante> solicitante)
        : TEdicaoBase(nullptr, false, std::move(solicitante))
    {
        setObjectName(QStringLiteral("EdicaoDeContrato"));
        LiberarAoFechar = false;
        edtChave = new TDBChave(this);
        edtChave->setObjectName(QStringLiteral("edtChave"));
        edtChave->DefinirDataSource(&dtsTabelaEdicao);
        edtChave->SearchField = QStringLiteral("idContrato");
        edtChave->ModoNumeracao = TModoNumeracao::mnAutoOpc;
        AreaCliente()->addWidget(edtChave);
        edtNome = new QLineEdit(this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        AreaCliente()->addWidget(edtNome);
        grdFrentes = new TGradeEdicao(this);
        grdFrentes->setObjectName(QStringLiteral("grdFrentes"));
        grdFrentes->setDataSource(&dtsFrente);
        AreaCliente()->addWidget(grdFrentes);
        grdOutras = new ui::DatasetGrid(this);
        grdOutras->setObjectName(QStringLiteral("grdOutras"));
        grdOutras->setDataSource(&dtsOutras);
        AreaCliente()->addWidget(grdOutras);

        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Contrato"), QStringLiteral("where idContrato=:CHAVE")});
        qryFrente.setTag(0);
        qryFrente.setLockType(db::LockType::BatchOptimistic);
        qryFrente.setConnection(&ModuloDados->Empresa);
        qryFrente.setSql(QStringLiteral("select * from Frente where idContrato=:idContrato order by idFrente"));
        qryFrente.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        qryFrente.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        qryFrente.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(qryFrente);
        AdicionarComponente(dtsFrente);
        qryOutras.setLockType(db::LockType::BatchOptimistic);
        qryOutras.setConnection(&ModuloDados->Empresa);
        qryOutras.setSql(QStringLiteral("select * from Frente where idContrato is null"));
        AdicionarComponente(qryOutras);
        AdicionarComponente(dtsOutras);
        edtChave->Loaded();
        TabelaEdicao.open();
        qryFrente.open();
        qryOutras.open();
        Inicializar();
    }
    ~TEdicaoDeContrato() override
    {
        // the controls point at the data sources and datasets that die with the members
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }

    void Mostrar()
    {
        show();
        QApplication::setActiveWindow(this);
        edtNome->setFocus();
        QApplication::processEvents();
    }
    // The grid's column of a field.
    static int Coluna(ui::DatasetGrid &grade, const QString &campo)
    {
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (db::Field *f = grade.fieldAtColumn(c); f && f->fieldName().compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    // The focus in the grid, on the current record's cell of `campo`.
    void EntrarNaGrade(const QString &campo = QStringLiteral("Nome"))
    {
        grdFrentes->setFocus();
        IrParaColuna(campo);
    }
    void IrParaColuna(const QString &campo = QStringLiteral("Nome"))
    {
        grdFrentes->setCurrentIndex(grdFrentes->model()->index(grdFrentes->datasetModel()->currentRow(), Coluna(*grdFrentes, campo)));
        QApplication::processEvents();
    }

    std::function<void()> aoGravar;
    void AoGravarRegistro() override
    {
        if (aoGravar)
            aoGravar();
    }

    TDBChave *edtChave = nullptr;
    QLineEdit *edtNome = nullptr;
    TGradeEdicao *grdFrentes = nullptr;
    ui::DatasetGrid *grdOutras = nullptr;
    db::Dataset qryFrente{QStringLiteral("qryFrente")};
    db::DataSource dtsFrente{&qryFrente};
    db::Dataset qryOutras{QStringLiteral("qryOutras")};
    db::DataSource dtsOutras{&qryOutras};
};

class EdicaoCustomizada : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        ui::setVclClassName(&repositorio, QStringLiteral("TLibAgr"));
        ui::setOwner(&botaoDoRepositorio, &repositorio);
        Criar(QStringLiteral(
            "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, Ordem, Titulo, ValoresAssumidos) "
            "VALUES ('Frente', 'Cor', 'C', 10, 0, 1, 'Cor da frente', 'A,B,C');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, Ordem, Titulo) "
            "VALUES ('Frente', 'Valor', 'N', 15, 2, 2, 'Valor da frente');"));
        ModuloDados->Empresa.execute(QStringLiteral("create table Contrato (idContrato int primary key, Nome nvarchar(30) null)"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table Frente (idFrente integer identity primary key, idContrato int null, Nome nvarchar(30) null, "
            "Cor nvarchar(10) null, Valor dec(15,2) null)"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome) values ('avulsa')"));
    }

    // The window as a menu item opens it, with its customisation engine; in debug mode when
    // the repository opened it. The engine describes the item table, as it does for the
    // customised tables of a window.
    std::unique_ptr<TEdicaoDeContrato> Abrir(bool depuracao)
    {
        auto solicitante = std::make_unique<TSolicitante>();
        solicitante->Nome = QStringLiteral("itmContrato");
        if (depuracao)
            solicitante->Componente = &botaoDoRepositorio;
        auto janela = std::make_unique<TEdicaoDeContrato>(std::move(solicitante));
        motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
        EXPECT_TRUE(motor);
        if (!motor)
            return janela;
        EXPECT_EQ(motor->EmModoDeDepuracao(), depuracao);
        info = &motor->AcrescentarInfoTab(QStringLiteral("Frente"), std::make_unique<TInfoTab>(*motor, true, janela->qryFrente));
        janela->qryFrente.close();
        janela->qryFrente.open();
        return janela;
    }
    static int Contar(const QString &onde)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select count(*) from ") + onde);
        q.open();
        return q.field(0).asInteger();
    }
    static QString Valor(const QString &sql)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }

    QObject repositorio;
    QObject botaoDoRepositorio;
    TLibCamposAgregados *motor = nullptr;
    TInfoTab *info = nullptr;
};

TEST_F(EdicaoCustomizada, LinhaVaziaDaGradeSomeAoSairDelaEDigitadaFica)
{
    for (bool depuracao : {false, true}) {
        SCOPED_TRACE(depuracao ? "debug mode" : "operator");
        presenter.shown.clear();
        auto e = Abrir(depuracao);
        ASSERT_TRUE(info);
        e->Mostrar();
        e->TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Contrato A"));

        // Down on the empty grid appends a line that only gets its assumed value.
        e->EntrarNaGrade();
        QTest::keyClick(e->grdFrentes, Qt::Key_Down);
        ASSERT_EQ(e->qryFrente.state(), db::DatasetState::Insert);
        EXPECT_EQ(e->qryFrente.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("A"));
        EXPECT_EQ(info->ObterQuantidadeDeRegistros(), 1);

        // Leaving the grid for another control of the window: the line goes, row and all.
        e->edtNome->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e->qryFrente.state(), db::DatasetState::Browse);
        EXPECT_TRUE(e->qryFrente.isEmpty());
        EXPECT_EQ(info->ObterQuantidadeDeRegistros(), 0);

        // A value typed into the cell reaches the field as the focus leaves, and the line stays.
        e->EntrarNaGrade();
        QTest::keyClick(e->grdFrentes, Qt::Key_Down);
        e->IrParaColuna();
        QTest::keyClick(e->grdFrentes, 'F');
        ASSERT_NE(QApplication::focusWidget(), e->grdFrentes) << "the cell editor has the keys";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("undacao"));
        e->edtNome->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e->qryFrente.state(), db::DatasetState::Insert);
        EXPECT_EQ(e->qryFrente.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Fundacao"));
        EXPECT_EQ(e->grdFrentes->model()->rowCount(), 1);
        EXPECT_EQ(info->ObterQuantidadeDeRegistros(), 1);
        EXPECT_EQ(info->ObterInfoCmp(QStringLiteral("Nome"))->ValorAtual(1).toString(), QStringLiteral("Fundacao"));

        // Moving off a new empty line inside the grid drops it instead of posting it, which the
        // customisation would refuse (with an error in debug mode), and lands on the line that
        // was below it.
        e->EntrarNaGrade();
        QTest::keyClick(e->grdFrentes, Qt::Key_Insert);   // posts the typed line, opens one above it
        ASSERT_EQ(e->qryFrente.state(), db::DatasetState::Insert);
        EXPECT_EQ(e->grdFrentes->model()->rowCount(), 2);
        EXPECT_EQ(info->ObterQuantidadeDeRegistros(), 2);
        e->IrParaColuna();
        QTest::keyClick(e->grdFrentes, Qt::Key_Down);
        EXPECT_EQ(e->qryFrente.state(), db::DatasetState::Browse);
        EXPECT_EQ(e->grdFrentes->model()->rowCount(), 1);
        EXPECT_EQ(info->ObterQuantidadeDeRegistros(), 1);
        EXPECT_EQ(e->qryFrente.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Fundacao"));
        EXPECT_EQ(e->grdFrentes->currentIndex().row(), 0);
        EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();

        // Saved while a new empty line is still open in the grid: the line goes, the rest is stored.
        e->EntrarNaGrade();
        QTest::keyClick(e->grdFrentes, Qt::Key_Down);
        ASSERT_EQ(e->qryFrente.state(), db::DatasetState::Insert);
        e->btnAplicarClick();
        EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
        const QString contrato = Valor(QStringLiteral("select max(idContrato) from Contrato"));
        ASSERT_FALSE(contrato.isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("select Nome from Contrato where idContrato = ") + contrato), QStringLiteral("Contrato A"));
        EXPECT_EQ(Contar(QStringLiteral("Frente where idContrato = ") + contrato), 1);
        EXPECT_EQ(Valor(QStringLiteral("select Nome from Frente where idContrato = ") + contrato), QStringLiteral("Fundacao"));
        EXPECT_EQ(Valor(QStringLiteral("select Cor from Frente where idContrato = ") + contrato), QStringLiteral("A"));
        EXPECT_EQ(Contar(QStringLiteral("Frente")), 2 + (depuracao ? 1 : 0)) << "the loose work and the stored ones";
        e.reset();
        info = nullptr;
    }
}

TEST_F(EdicaoCustomizada, SemCustomizacaoALinhaNovaFicaComoEstava)
{
    // No requester: the window has no customisation engine.
    TEdicaoDeContrato e(nullptr);
    ASSERT_FALSE(e.LibCamposAgregados);
    e.Mostrar();
    e.EntrarNaGrade();
    QTest::keyClick(e.grdFrentes, Qt::Key_Down);
    ASSERT_EQ(e.qryFrente.state(), db::DatasetState::Insert);
    e.edtNome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(e.qryFrente.state(), db::DatasetState::Insert);
    EXPECT_EQ(e.grdFrentes->model()->rowCount(), 1);
}

// What the window asks of its customisation, in order.
class TCustomizacaoGravadora : public TCustomizacao {
public:
    using TCustomizacao::TCustomizacao;

    void Iniciar(QWidget *janela, int *) override { janela_ = qobject_cast<TEdicaoBase *>(janela); }
    void AoMostrarForm() override {}
    void MontarModificacoesDoForm() override {}
    void RestaurarDimensoes() override {}
    bool EmModoDeDepuracao() const override { return false; }
    void DefinirTitulo(const QString &) override {}
    void AlterarTitulo(const QString &) override {}
    void AtualizarTitulo() override {}
    db::Dataset &RotinaDaJanela() override { return rotina_; }
    QStringList *MontarDefinicaoDoCampo(const QString &, const QString &, QStringList *) override { return nullptr; }
    TObjetoAgregado *CriarObjetoAgregado(const QString &, const QString &, const TArgumentosDoObjeto &) override
    {
        return nullptr;
    }
    QString ObterTipoSQLDoCampo(const QString &, const QString &) override { return {}; }
    void AplicarRedesenhoDoPainel(QWidget *) override {}

    bool CancelarInclusaoVazia(db::Dataset &dados) override
    {
        chamadas << QStringLiteral("CancelarInclusaoVazia ") + dados.name();
        return false;
    }
    // The record on the window when its entity takes the base values.
    void AtualizarValoresBaseDaEntidade() override
    {
        const db::Dataset &t = janela_->TabelaEdicao;
        chamadas << QStringLiteral("AtualizarValoresBase %1 %2")
                        .arg(t.state() == db::DatasetState::Browse ? QStringLiteral("mostrando") : QStringLiteral("novo"),
                             t.fieldByName(QStringLiteral("Nome")).asString());
    }

    QStringList chamadas;

private:
    TEdicaoBase *janela_ = nullptr;
    db::Dataset rotina_{QStringLiteral("qryPrgAgr")};
};

TEST_F(EdicaoCustomizada, AEntidadeTomaOsValoresBaseAoCarregarEAoGravar)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into Contrato (idContrato, Nome) values (7, 'Sete')"));
    TCustomizacaoGravadora *gravadora = nullptr;
    const TCriadorDeCustomizacao antes = DefinirCriadorDeCustomizacao([&gravadora](QObject *dono) {
        gravadora = new TCustomizacaoGravadora(dono);
        return gravadora;
    });
    auto solicitante = std::make_unique<TSolicitante>();
    TEdicaoDeContrato e(std::move(solicitante));
    DefinirCriadorDeCustomizacao(antes);
    ASSERT_TRUE(gravadora);
    ASSERT_EQ(e.LibCamposAgregados, gravadora);
    e.Mostrar();
    EXPECT_TRUE(gravadora->chamadas.isEmpty()) << gravadora->chamadas.join(u'\n').toStdString();

    // A key typed and left loads its record.
    e.edtChave->setFocus();
    QTest::keyClicks(e.edtChave, QStringLiteral("7"));
    e.edtNome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gravadora->chamadas, QStringList{QStringLiteral("AtualizarValoresBase mostrando Sete")});

    // Leaving the item grid asks for the empty line; leaving a plain grid or an edit does not.
    gravadora->chamadas.clear();
    e.EntrarNaGrade();
    QTest::keyClick(e.grdFrentes, Qt::Key_Down);
    e.grdOutras->setFocus();
    e.edtNome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gravadora->chamadas, QStringList{QStringLiteral("CancelarInclusaoVazia qryFrente")});
    e.qryFrente.cancel();

    // A save takes them once, after the record is written and shown again.
    gravadora->chamadas.clear();
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Sete alterado"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Contrato where idContrato = 7")), QStringLiteral("Sete alterado"));
    EXPECT_EQ(gravadora->chamadas, QStringList{QStringLiteral("AtualizarValoresBase mostrando Sete alterado")});

    // A failed save takes none.
    gravadora->chamadas.clear();
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Recusado"));
    e.aoGravar = [] { throw EErro(QStringLiteral("recusado")); };
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QStringLiteral("recusado"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from Contrato where idContrato = 7")), QStringLiteral("Sete alterado"));
    EXPECT_TRUE(gravadora->chamadas.isEmpty()) << gravadora->chamadas.join(u'\n').toStdString();
}

}
