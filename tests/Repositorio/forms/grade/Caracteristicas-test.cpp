// Characteristics of table Características as fields, grid columns and inspector lines with their
// editors, their validation and initial values, and the price procedures that take them.
#include "GradeFixture.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"

#include <gtest/gtest.h>

namespace {

// Rows described by this struct go through Declarar into the characteristics table, are read back
// as a dataset, and are handed to TTabelaEmGrid or to TAgregarCampos, which turn them into fields,
// grid columns, inspector lines or procedure parameters. Where a test opens the item dataset
// itself, the characteristics are added first and the dataset is opened afterwards; initial values
// come last, once a row is being inserted. Two tests call the text converters directly and declare
// nothing. In the struct a null pointer means a null column in the table, so a case names just the
// columns it is about.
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

// A null pointer becomes the bare word null, while text is quoted with its inner quotes doubled:
// Obs <> 'y' is written as 'Obs <> ''y'''. The validation expressions declared below contain
// quotes and would break the insert statement without this.
QString Literal(const char *t)
{
    return t ? u'\'' + QString::fromUtf8(t).replace(u'\'', u"''"_qs) + u'\'' : QStringLiteral("null");
}

class Caracteristicas : public GradeFixture {
protected:
    void SetUp() override
    {
        GradeFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Medida has a default of 5 while the row inserted next holds 7, so a later check can tell
        // a value that was kept from one the database filled in. Peso and Entrega stay null in
        // that row.
        Criar(QStringLiteral("create table Pecas (Codigo integer primary key, Cor varchar(10), Acabamento varchar(10), "
                             "Medida integer default 5, Obs varchar(20), Peso float, Entrega datetime)"));
        // Cor holds 'Azu', the first three characters of Azul, because a characteristic of size 3
        // stores the cut text and shows the whole entry.
        Criar(QStringLiteral("insert into Pecas (Codigo, Cor, Acabamento, Medida, Obs) values (1, 'Azu', 'Fosco', 7, 'x')"));
        janela = std::make_unique<QWidget>();
        janela->setObjectName(QStringLiteral("frmPecas"));
    }
    void TearDown() override
    {
        // Frames created with janela as parent die here, with the datasets they hold, before the
        // base fixture takes down its own part. Grids declared as locals in a test are gone by
        // then and have already left the parent's list of children.
        janela.reset();
        GradeFixture::TearDown();
    }

    // Inserts the characteristics in the order of the list. An empty table name is stored as a
    // null idTabela, which the price test reads with its own statement.
    void Declarar(const QString &tabela, std::initializer_list<TCaracteristica> lista)
    {
        for (const TCaracteristica &c : lista) {
            // The counter feeds both the key and Ordem, as %1 appears twice in the statement. It
            // keeps growing between calls, so keys do not repeat within a test even after the
            // table is emptied, and the order of the list becomes the reading order.
            ++id;
            // The first arg call fills %1 to %9 and the second %10 to %13. The second one takes
            // the result of the first as its format, so the first nine values must not contain a
            // percent sign followed by a digit.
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
        // The caller owns the dataset and must keep it alive while a validation callback refers to
        // it. Characteristics declared with an empty table name are not found here, since a null
        // idTabela never equals a text.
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
    // One characteristic for each mode, over columns that all exist in Pecas, so a column missing
    // from the grid is missing because of its mode and not because of the table.
    Declarar(QStringLiteral("Pecas"), {{"Cor", "C", 3, 0, "Editar", "Azul,\"Bege Claro\""},
                                       {"Acabamento", "C", 10, 0, "Exibir"},
                                       {"Medida", "N", 5, 0, "Ocultar"},
                                       {"Obs", "C", 20, 0, "Não usar"}});
    // The frame belongs to janela, which deletes it in TearDown.
    auto *frame = new TTabelaEmGrid(janela.get());
    frame->resize(600, 300);
    frame->Abrir(QStringLiteral("Pecas"), false, QString());
    ui::DatasetModel *modelo = frame->grdEdicao->datasetModel();

    EXPECT_GE(modelo->columnOf(QStringLiteral("Cor")), 0);
    EXPECT_GE(modelo->columnOf(QStringLiteral("Obs")), 0) << "\"Não usar\" is a column of a table grid";
    EXPECT_LT(modelo->columnOf(QStringLiteral("Medida")), 0) << "\"Ocultar\" shows nothing";
    ASSERT_GE(modelo->columnOf(QStringLiteral("Acabamento")), 0);
    // "Exibir" keeps the column in the grid but locks it twice: the field is read-only, and the
    // grid itself refuses to edit the column, as checked further down.
    EXPECT_TRUE(frame->qryEdicao.fieldByName(QStringLiteral("Acabamento")).readOnly());
    EXPECT_FALSE(frame->qryEdicao.fieldByName(QStringLiteral("Cor")).readOnly());
    EXPECT_EQ(frame->qryEdicao.findField(QStringLiteral("Medida")), nullptr) << "\"Ocultar\" gives no field";
    EXPECT_EQ(frame->qryAuxiliar.findField(QStringLiteral("Medida")), nullptr);
    EXPECT_FALSE(frame->grdEdicao->PodeEditarColuna(modelo->columnOf(QStringLiteral("Acabamento"))));

    auto *combo = qobject_cast<TwwDBComboBox *>(ObterControleCampoGrade(*frame->grdEdicao, QStringLiteral("Cor")));
    ASSERT_NE(combo, nullptr) << "the value list edits the column";
    // An item is the shown text, a tab and the stored text. With size 3, "Bege Claro" is stored as
    // "Beg"; the entry keeps its blank because it was declared inside quotes.
    EXPECT_EQ(combo->Itens(), (QStringList{QStringLiteral("Azul\tAzu"), QStringLiteral("Bege Claro\tBeg")}));
    EXPECT_EQ(combo->ValorArmazenado(QStringLiteral("Bege Claro")), QStringLiteral("Beg"));
    // The dataset goes on holding the stored part; just the combo knows the full entry.
    EXPECT_EQ(frame->qryEdicao.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("Azu"));

    // Opened again, the frame rebuilds the characteristics instead of adding them twice.
    frame->Abrir(QStringLiteral("Pecas"), false, QString());
    EXPECT_GE(frame->grdEdicao->datasetModel()->columnOf(QStringLiteral("Cor")), 0);
    // A second opening that appended to the control types would leave two entries for Cor here.
    EXPECT_EQ(frame->grdEdicao->controlType().filter(QStringLiteral("Cor;")).size(), 1);
    EXPECT_EQ(frame->qryEdicao.findField(QStringLiteral("Medida")), nullptr);

    // The grid still saves: an edited row keeps the hidden column's value, a new one gets its default.
    frame->qryEdicao.close();
    // The lock type is changed between the close and the new opening, so that the dataset opens
    // with it and accepts the edits below.
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("Pecas"), false, QString());
    ASSERT_TRUE(frame->qryEdicao.locate(QStringLiteral("Codigo"), 1));
    frame->qryEdicao.edit();
    // Written as the stored part, which is what the combo would hand to the field for "Bege
    // Claro".
    frame->qryEdicao.fieldByName(QStringLiteral("Cor")).setValue(QStringLiteral("Beg"));
    frame->qryEdicao.post();
    frame->qryEdicao.append();
    frame->qryEdicao.fieldByName(QStringLiteral("Codigo")).setValue(2);
    frame->qryEdicao.fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("nova"));
    frame->qryEdicao.post();
    // A separate dataset reads the table, because the frame's own one has no Medida field to
    // check.
    db::Dataset gravadas;
    gravadas.setConnection(&ModuloDados->Empresa);
    gravadas.setSql(QStringLiteral("select Codigo, Cor, Medida from Pecas order by Codigo"));
    gravadas.open();
    // The new row was given no colour, so its value comes back empty.
    EXPECT_EQ(coluna(gravadas, QStringLiteral("Cor")), (QStringList{QStringLiteral("Beg"), QString()}));
    // Row 1 keeps its 7 although the grid never loaded that column. Row 2 gets the 5 of the
    // table's default, which applies because the insert leaves Medida out; an explicit null would
    // have been stored as null.
    EXPECT_EQ(coluna(gravadas, QStringLiteral("Medida")), (QStringList{QStringLiteral("7"), QStringLiteral("5")}));
}

TEST_F(Caracteristicas, ListaDeValoresSeparaPorVirgulaEBrancoForaDasAspas)
{
    // A blank splits "A,B C" into three items, while quotes keep "B C" whole. That entry has
    // exactly three characters, so size 3 cuts nothing; "Azul" loses its last letter in the stored
    // part.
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
    // In the results, N becomes 9 where the part after the semicolon has an underscore, L becomes
    // the character found at its position, and N stays as it is where that part is missing or has
    // run out. So "NNLNNN;__/" gives 99, then the slash, then NNN. A name that is not known gives
    // an empty mask.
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
    // A query with one column is accepted for a character field and refused for a numeric one;
    // with two columns the numeric field is accepted. The last case has no query at all and fails
    // on its type alone. A null erro means the call must succeed.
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
        // The table lives as long as the test, so the previous case's characteristic has to go
        // before the next Cor is declared.
        Criar(QStringLiteral("delete from [Características]"));
        Declarar(QStringLiteral("Pecas"), {{"Cor", c.tipo, 3, 0, "Editar", nullptr, c.consulta}});
        auto caracteristicas = Ler(QStringLiteral("Pecas"));
        db::Dataset item(QStringLiteral("qryItem"));
        item.setConnection(&ModuloDados->Empresa);
        // The statement leaves Cor out and the dataset is never opened, so finding the field at
        // the end shows that the call itself created it.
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
            // Just the beginning is compared, so whatever the message carries after it is left
            // free.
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
    // The lines are built while the dataset is still closed; their texts are checked after the
    // opening, when there is a current row to show.
    TAgregarCampos::AgregarCaracteristicasNoInspector(*caracteristicas, item, inspetor);
    item.open();
    ASSERT_EQ(inspetor.count(), 2);
    EXPECT_EQ(inspetor.line(0).caption(), QStringLiteral("Cor"));
    EXPECT_TRUE(inspetor.line(0).onlyListed());
    // The row holds "Azu" and the line shows "Azul", found through the stored part of the list.
    EXPECT_EQ(inspetor.line(0).displayText(), QStringLiteral("Azul")) << "the stored part shows its entry";
    EXPECT_EQ(inspetor.line(1).text(), QStringLiteral("7"));

    // The line takes the stored part, not the caption. No edit() is called first, and the field
    // already has the value before post().
    inspetor.line(0).setText(QStringLiteral("Beg"));
    EXPECT_EQ(item.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("Beg"));
    item.post();
}


// The item dataset of a window with its characteristic fields validated as the table grid does.
struct ItemComCaracteristicas {
    // The order of the members matters: they are destroyed from last to first, so the grid goes
    // before the source it uses, and the source before the dataset it points to.
    db::Dataset item{QStringLiteral("qryItem")};
    db::DataSource fonte{&item};
    std::unique_ptr<db::Dataset> caracteristicas;
    std::unique_ptr<TGradeEdicao> grade;
};

TEST_F(Caracteristicas, ValidacaoAdverteOuRecusaComAMensagemLonga)
{
    Declarar(QStringLiteral("Pecas"),
             {{"Medida", "N", 5, 0, "Editar", nullptr, nullptr, "Medida > 0", "A", "'Medida ' + IntToStr(Medida) + ' não serve'"},
              {"Acabamento", "C", 10, 0, "Editar", nullptr, nullptr, "Acabamento <> 'Liso'", "E", nullptr},
              {"Obs", "C", 20, 0, "Editar", nullptr, nullptr, "Obs <> 'y'", nullptr, "'Obs recusada'"}});
    ItemComCaracteristicas j;
    j.caracteristicas = Ler(QStringLiteral("Pecas"));
    j.item.setConnection(&ModuloDados->Empresa);
    j.item.setSql(QStringLiteral("select * from Pecas"));
    j.grade = std::make_unique<TGradeEdicao>(janela.get());
    j.grade->setDataSource(&j.fonte);
    TAgregarCampos::TOpcoes opcoes;
    // The callback holds j by reference and reads its characteristics whenever a field is set, so
    // they must be loaded before the first setValue and must outlive the last one.
    opcoes.Validacao = [&j](db::Field &campo) {
        TAgregarCampos::ValidarCaracteristica(campo, *j.caracteristicas, j.item, QString(), nullptr, QString());
    };
    TAgregarCampos::AgregarCaracteristicasNoDataSet(*j.caracteristicas, j.item, *j.grade, opcoes);
    j.item.open();
    j.item.edit();

    // Emptied so that the comparison below sees the warning of this one change and nothing
    // earlier.
    presenter.shown.clear();
    j.item.fieldByName(QStringLiteral("Medida")).setValue(-3);
    EXPECT_EQ(j.item.fieldByName(QStringLiteral("Medida")).asInteger(), -3) << "a warning keeps the value";
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Medida -3 não serve")});

    struct Caso {
        const char *campo, *valor, *mensagem;
    } casos[] = {
        {"Acabamento", "Liso",
         "Acabamento: Valor informado é inválido\r\n\r\nErro ao validar característica 'Acabamento'\r\n"
         "Expressão para validação: Acabamento <> 'Liso'\r\nExpressão para mensagem: "},
        {"Obs", "y",
         "Obs recusada\r\n\r\nErro ao validar característica 'Obs'\r\nExpressão para validação: Obs <> 'y'\r\n"
         "Expressão para mensagem: 'Obs recusada'"},
    };
    // Both cases are refused by an exception raised from setValue. The fields start as 'Fosco' and
    // 'x', the values of row 1, and must still hold them afterwards.
    for (const Caso &c : casos) {
        db::Field &campo = j.item.fieldByName(QString::fromUtf8(c.campo));
        const QString antes = campo.asString();
        QString erro;
        try {
            campo.setValue(QString::fromUtf8(c.valor));
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
        // The text starts with the reason, either the declared message or a standard one with the
        // field's name, and then gives both expressions. Without a declared message, as for
        // Acabamento, the last line ends after its colon.
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.campo;
        EXPECT_EQ(campo.asString(), antes) << "a refused value leaves the field as it was";
    }
    // A refusal does not end the edit: the same field accepts a valid value right after it.
    j.item.fieldByName(QStringLiteral("Acabamento")).setValue(QStringLiteral("Rugoso"));
    EXPECT_EQ(j.item.fieldByName(QStringLiteral("Acabamento")).asString(), QStringLiteral("Rugoso"));
}

TEST_F(Caracteristicas, ValoresIniciaisSoEmInclusaoOuEdicao)
{
    // A default of "0" leaves the field null instead of writing zero, while "0.5" is written as it
    // is. "1 + 1" gives 2, so the text is evaluated and not just converted.
    struct Caso {
        const char *padrao;
        QVariant esperado;
    } casos[] = {{"0", QVariant()}, {"0.5", QVariant(0.5)}, {"1 + 1", QVariant(2.0)}};
    for (const Caso &c : casos) {
        Criar(QStringLiteral("delete from [Características]"));
        Declarar(QStringLiteral("Pecas"), {{"Peso", "N", 8, 2, "Editar", nullptr, nullptr, nullptr, nullptr, nullptr, c.padrao},
                                           {"Entrega", "D", 10, 0, "Exibir", nullptr, nullptr, nullptr, nullptr, nullptr,
                                            "EncodeDate(2024, 5, 6)"}});
        auto caracteristicas = Ler(QStringLiteral("Pecas"));
        db::Dataset item(QStringLiteral("qryItem"));
        item.setConnection(&ModuloDados->Empresa);
        item.setSql(QStringLiteral("select * from Pecas"));
        db::DataSource fonte(&item);
        TGradeEdicao grade(janela.get());
        grade.setDataSource(&fonte);
        TAgregarCampos::AgregarCaracteristicasNoDataSet(*caracteristicas, item, grade);
        item.open();
        // The dataset is browsing row 1, whose Peso is null in the table, so a value here could
        // come from this call alone.
        TAgregarCampos::AplicarValoresPadrao(*caracteristicas, item, QString(), nullptr, QString());
        EXPECT_TRUE(item.fieldByName(QStringLiteral("Peso")).isNull()) << "browsing: " << c.padrao;
        item.append();
        // The same call works now because append() has put the dataset in insert state.
        TAgregarCampos::AplicarValoresPadrao(*caracteristicas, item, QString(), nullptr, QString());
        const QVariant peso = item.fieldByName(QStringLiteral("Peso")).value();
        EXPECT_EQ(peso.isNull(), c.esperado.isNull()) << c.padrao;
        if (!c.esperado.isNull()) {
            EXPECT_DOUBLE_EQ(peso.toDouble(), c.esperado.toDouble()) << c.padrao;
        }
        EXPECT_EQ(item.fieldByName(QStringLiteral("Entrega")).asDateTime().date(), QDate(2024, 5, 6))
            << "a shown field is filled too, and stays read-only";
        EXPECT_TRUE(item.fieldByName(QStringLiteral("Entrega")).readOnly());
        // The new row never received its key, so it is dropped and not saved.
        item.cancel();
    }
}

TEST_F(Caracteristicas, ParametrosDasCaracteristicasAntesDoPrecoMesmoAposATroca)
{
    Declarar(QString(), {{"Cor", "C", 3, 0, "Editar"}, {"Medida", "I", 4, 0, "Editar"}, {"Obs", "C", 10, 0, "Editar"}});
    // All three can be edited in a sale, but Obs is marked as not taking part in the price. It
    // must therefore show up as a column and not as a parameter.
    Criar(QStringLiteral("update [Características] set Venda = 'Editar', [CalcPreço] = case when Nome = 'Obs' then 'N' else 'S' end"));
    db::Dataset caracteristicas;
    caracteristicas.setConnection(&ModuloDados->Empresa);
    caracteristicas.setSql(QStringLiteral("select * from [Características] where idTabela is null order by Ordem"));
    caracteristicas.open();
    db::Dataset preco(QStringLiteral("spPreco"));
    preco.setProcedureName(QStringLiteral("BuscarPrecoVenda"));
    // Preco is added last and is the output; the characteristics have to be placed before it and
    // not at the end of the list.
    for (const char *p : {"Numref", "Data", "Operacao", "Cliente", "Qtde", "Local"})
        preco.params().add(db::Param(QString::fromLatin1(p)));
    preco.params().add(db::Param(QStringLiteral("Preco"), db::FieldType::Float, db::ParamDirection::Output));
    db::Dataset item(QStringLiteral("qryItem"));
    item.setConnection(&ModuloDados->Empresa);
    item.setSql(QStringLiteral("select Codigo from Pecas"));
    db::DataSource fonte(&item);
    TGradeEdicao grade(janela.get());
    grade.setDataSource(&fonte);
    QList<db::Field *> camposDoPreco;
    TAgregarCampos::TOpcoes opcoes;
    opcoes.ProcedimentoDeVenda = &preco;
    opcoes.CamposDoPreco = &camposDoPreco;
    // The returned columns include Obs, carry the table's name and end with a comma, so a caller
    // can put more columns right after them.
    EXPECT_EQ(TAgregarCampos::AgregarCaracteristicasNoGrid(caracteristicas, item, grade, 1, QStringLiteral("Venda"), opcoes),
              QStringLiteral("Pecas.[Cor],Pecas.[Medida],Pecas.[Obs],"));
    // Reads the parameters again at each call, which lets the same list be compared before and
    // after the procedure is switched.
    auto nomes = [&preco] {
        QStringList r;
        for (const db::Param &p : preco.params())
            r << p.name();
        return r;
    };
    const QStringList esperado{"Numref", "Data", "Operacao", "Cliente", "Qtde", "Local", "Cor", "Medida", "Preco"};
    EXPECT_EQ(nomes(), esperado);
    // Cor and Medida; Obs stays out, as it does from the parameters.
    EXPECT_EQ(camposDoPreco.size(), 2);
    // Changes the name of the procedure and must leave the parameters as they were: same order,
    // Preco still an output, and Medida still an integer from its type "I".
    TAgregarCampos::PrepararBuscaPrecoVendaComCaracteristica(preco);
    EXPECT_EQ(preco.procedureName(), QStringLiteral("BuscarPrecoVendaComCaracteristica"));
    EXPECT_EQ(nomes(), esperado);
    EXPECT_EQ(preco.params().byName(QStringLiteral("Preco")).direction(), db::ParamDirection::Output);
    EXPECT_EQ(preco.params().byName(QStringLiteral("Medida")).type(), db::FieldType::Integer);
}

}
