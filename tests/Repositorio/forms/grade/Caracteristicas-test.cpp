// Characteristics of table Características as fields, grid columns and inspector lines with their
// editors, their validation and initial values, and the price procedures that take them.
#include "GradeFixture.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/AgregarCampos.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "Repositorio/forms/InspetorDeDados.h"
#include "Repositorio/forms/RotinasGrade.h"
#include "Repositorio/forms/TabelaEmGrid.h"
#include "Repositorio/forms/wwDBComboBox.h"
#include "Repositorio/forms/DBEdicaoPesquisa.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"

#include <gtest/gtest.h>

namespace {

struct TCaracteristica {
    const char *nome;
    const char *tipo;
    int tamanho;
    int decimais;
    const char *modo;
    const char *valores = nullptr;
    const char *consulta = nullptr;
    const char *validacao = nullptr;
    const char *tipoErro = nullptr;
    const char *mensagem = nullptr;
    const char *padrao = nullptr;
};

QString Literal(const char *t)
{
    return t ? u'\'' + QString::fromUtf8(t).replace(u'\'', u"''"_qs) + u'\'' : QStringLiteral("null");
}

class Caracteristicas : public GradeFixture {
protected:
    void SetUp() override
    {
        GradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        Criar(QStringLiteral("create table Pecas (Codigo integer primary key, Cor varchar(10), Acabamento varchar(10), "
                             "Medida integer, Obs varchar(20), Peso float, Entrega datetime)"));
        Criar(QStringLiteral("insert into Pecas (Codigo, Cor, Acabamento, Medida, Obs) values (1, 'Azu', 'Fosco', 7, 'x')"));
        janela = std::make_unique<QWidget>();
        janela->setObjectName(QStringLiteral("frmPecas"));
    }
    void TearDown() override
    {
        janela.reset();
        GradeFixture::TearDown();
    }

    void Declarar(const QString &tabela, std::initializer_list<TCaracteristica> lista)
    {
        for (const TCaracteristica &c : lista) {
            ++id;
            Criar(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo, Tamanho, Decimais, "
                                 "Ordem, Modo, ValoresAssumidos, LookupQuery, [Validação], [TipoErroValidação], "
                                 "[MsgErroValidação], [Padrão]) values (%1, %2, %3, %4, %5, %6, %1, %7, %8, %9, %10, %11, %12, %13)")
                      .arg(QString::number(id), tabela.isEmpty() ? QStringLiteral("null") : Literal(tabela.toUtf8().constData()),
                           Literal(c.nome), Literal(c.tipo), QString::number(c.tamanho), QString::number(c.decimais),
                           Literal(c.modo), Literal(c.valores), Literal(c.consulta))
                      .arg(Literal(c.validacao), Literal(c.tipoErro), Literal(c.mensagem), Literal(c.padrao)));
        }
    }

    // The characteristics of a table as a window reads them.
    std::unique_ptr<db::Dataset> Ler(const QString &tabela)
    {
        auto ds = std::make_unique<db::Dataset>(QStringLiteral("qryCaracteristicas"));
        ds->setConnection(&ModuloDados->Empresa);
        ds->setLockType(db::LockType::ReadOnly);
        ds->setSql(QStringLiteral("select * from [Características] where idTabela = '%1' order by Ordem").arg(tabela));
        ds->open();
        return ds;
    }

    std::unique_ptr<QWidget> janela;
    int id = 0;
};

TEST_F(Caracteristicas, TabelaEmGridMostraCadaModoComoDeve)
{
    Declarar(QStringLiteral("Pecas"), {{"Cor", "C", 3, 0, "Editar", "Azul,\"Bege Claro\""},
                                       {"Acabamento", "C", 10, 0, "Exibir"},
                                       {"Medida", "N", 5, 0, "Ocultar"},
                                       {"Obs", "C", 20, 0, "Não usar"}});
    auto *frame = new TTabelaEmGrid(janela.get());
    frame->resize(600, 300);
    frame->Abrir(QStringLiteral("Pecas"), false, QString());
    ui::DatasetModel *modelo = frame->grdEdicao->datasetModel();

    EXPECT_GE(modelo->columnOf(QStringLiteral("Cor")), 0);
    EXPECT_GE(modelo->columnOf(QStringLiteral("Obs")), 0) << "\"Não usar\" is a column of a table grid";
    EXPECT_LT(modelo->columnOf(QStringLiteral("Medida")), 0) << "\"Ocultar\" shows nothing";
    ASSERT_GE(modelo->columnOf(QStringLiteral("Acabamento")), 0);
    EXPECT_TRUE(frame->qryEdicao.fieldByName(QStringLiteral("Acabamento")).readOnly());
    EXPECT_FALSE(frame->qryEdicao.fieldByName(QStringLiteral("Cor")).readOnly());
    EXPECT_TRUE(frame->qryEdicao.fieldByName(QStringLiteral("Medida")).readOnly());
    EXPECT_FALSE(frame->grdEdicao->PodeEditarColuna(modelo->columnOf(QStringLiteral("Acabamento"))));

    auto *combo = qobject_cast<TwwDBComboBox *>(ObterControleCampoGrade(*frame->grdEdicao, QStringLiteral("Cor")));
    ASSERT_NE(combo, nullptr) << "the value list edits the column";
    EXPECT_EQ(combo->Itens(), (QStringList{QStringLiteral("Azul\tAzu"), QStringLiteral("Bege Claro\tBeg")}));
    EXPECT_EQ(combo->ValorArmazenado(QStringLiteral("Bege Claro")), QStringLiteral("Beg"));
    EXPECT_EQ(frame->qryEdicao.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("Azu"));

    // Opened again, the frame rebuilds the characteristics instead of adding them twice.
    frame->Abrir(QStringLiteral("Pecas"), false, QString());
    EXPECT_GE(frame->grdEdicao->datasetModel()->columnOf(QStringLiteral("Cor")), 0);
    EXPECT_EQ(frame->grdEdicao->controlType().filter(QStringLiteral("Cor;")).size(), 1);
}

TEST_F(Caracteristicas, ListaDeValoresSeparaPorVirgulaEBrancoForaDasAspas)
{
    struct Caso {
        const char *valores;
        int tamanho;
        QStringList itens;
    } casos[] = {
        {"A,\"B C\"", 3, {QStringLiteral("A\tA"), QStringLiteral("B C\tB C")}},
        {"A,B C", 3, {QStringLiteral("A\tA"), QStringLiteral("B\tB"), QStringLiteral("C\tC")}},
        {"Azul,\"Bege Claro\"", 3, {QStringLiteral("Azul\tAzu"), QStringLiteral("Bege Claro\tBeg")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TAgregarCampos::ItensDaLista(QString::fromUtf8(c.valores), c.tamanho), c.itens) << c.valores;
}

TEST_F(Caracteristicas, MascarasConvertidas)
{
    struct Caso {
        const char *mascara, *resultado;
    } casos[] = {{"NNLNN;__/__", "99/99"}, {"XXXX", "aaaa"}, {"NNNN", "NNNN"}, {"NNLNNN;__/", "99/NNN"}, {"", ""},
                 {"MASCINEXISTENTE", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(TAgregarCampos::ConverterMascara(QString::fromUtf8(c.mascara)), QString::fromUtf8(c.resultado)) << c.mascara;
}

TEST_F(Caracteristicas, ConsultaDeUmaColunaExigeCampoCaracter)
{
    Criar(QStringLiteral("create table Cores (Nome varchar(12), Codigo varchar(3))"));
    Criar(QStringLiteral("insert into Cores values ('Vermelho', 'VRM')"));
    struct Caso {
        const char *tipo;
        const char *consulta;
        const char *erro;
    } casos[] = {
        {"N", "select Nome from Cores", "Campo 'Cor' tem consulta vinculada e deve ser do tipo caracter"},
        {"N", "select Nome, Codigo from Cores", nullptr},
        {"C", "select Nome from Cores", nullptr},
        {"Q", nullptr, "Tipo do campo 'Cor' é inválido"},
    };
    for (const Caso &c : casos) {
        Criar(QStringLiteral("delete from [Características]"));
        Declarar(QStringLiteral("Pecas"), {{"Cor", c.tipo, 3, 0, "Editar", nullptr, c.consulta}});
        auto caracteristicas = Ler(QStringLiteral("Pecas"));
        db::Dataset item(QStringLiteral("qryItem"));
        item.setConnection(&ModuloDados->Empresa);
        item.setSql(QStringLiteral("select Codigo from Pecas"));
        db::DataSource fonte(&item);
        TGradeEdicao grade(janela.get());
        grade.setDataSource(&fonte);
        QString erro;
        try {
            TAgregarCampos::AgregarCaracteristicasNoDataSet(*caracteristicas, item, grade);
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
        if (c.erro) {
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
        } else {
            EXPECT_EQ(erro, QString()) << c.consulta;
            EXPECT_NE(item.findField(QStringLiteral("Cor")), nullptr);
        }
    }
}

TEST_F(Caracteristicas, InspetorTemUmaLinhaPorCaracteristicaComSuaLista)
{
    Declarar(QStringLiteral("Pecas"), {{"Cor", "C", 3, 0, "Editar", "Azul,\"Bege Claro\""},
                                       {"Medida", "I", 4, 0, "Editar"}});
    auto caracteristicas = Ler(QStringLiteral("Pecas"));
    db::Dataset item(QStringLiteral("qryExtra"));
    item.setConnection(&ModuloDados->Empresa);
    item.setSql(QStringLiteral("select Codigo, Cor, Medida from Pecas"));
    db::DataSource fonte(&item);
    TInspetorDeDados inspetor(janela.get());
    inspetor.DefinirDataSource(&fonte);
    TAgregarCampos::AgregarCaracteristicasNoInspector(*caracteristicas, item, inspetor);
    item.open();
    ASSERT_EQ(inspetor.count(), 2);
    EXPECT_EQ(inspetor.line(0).caption(), QStringLiteral("Cor"));
    EXPECT_TRUE(inspetor.line(0).onlyListed());
    EXPECT_EQ(inspetor.line(0).displayText(), QStringLiteral("Azul")) << "the stored part shows its entry";
    EXPECT_EQ(inspetor.line(1).text(), QStringLiteral("7"));

    inspetor.line(0).setText(QStringLiteral("Beg"));
    EXPECT_EQ(item.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("Beg"));
    item.post();
}

}
