// User-defined fields on panels and in grids: the columns of a panel's layout, the control each
// kind of field gets with its name, and the grid columns with their editors and footer totals.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/controles/EdicaoNumerica.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Tag.h"
#include "platform/ui/WidgetEvents.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using TItem = TLibCamposAgregados::TItemParaExibir;

// An aggregated object that records its automatic actions.
class TObjetoQueRegistra : public TObjetoAgregado {
public:
    TObjetoQueRegistra() : TObjetoAgregado(QStringLiteral("Registra")) {}
    QString ObterTipo() const override { return QStringLiteral("TTeste"); }
    // Each call appends its flag instead of doing any work, so a test can check both how many
    // times the object was set off and whether as an automatic action.
    void Acionar(bool automatico) override { acionado << automatico; }
    // What the engine hands over is kept in two forms: the text pair as "name=value" in recebido,
    // and the object behind the parameter in componente. The pair gathers one entry per call,
    // while componente keeps just the latest object.
    void AssinalarParametro(const QString &nome, const QString &valor, const TObjetoDoParametro &objeto = {}) override
    {
        recebido << nome + u'=' + valor;
        componente = objeto.QObjeto();
    }
    QList<bool> acionado;
    QStringList recebido;
    QObject *componente = nullptr;
};

// Fixture with one record of a table that has a column for each kind of field, a window and an
// empty panel in it. The tests build items with Item, hand them to motor, then look the created
// controls up by name and compare their geometry, binding and stored values.
class PainelDeCampos : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base comes first because the statements below run on ModuloDados, which it has to
        // have ready.
        ModuloConectado::SetUp();
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"));
        // The column sizes are part of what the tests expect. Cor holds 10 characters, so the 11
        // of "Cinza claro" are stored as "Cinza clar"; Ativo holds 3, just enough for "Sim" and
        // "Não"; and the 30 of Nome and 10 of Cor come back as grid column widths.
        Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null, "
                                "Cor nvarchar(10) null, Valor dec(15,2) null, Ativo nvarchar(3) null, Inicio datetime null, "
                                "Nota nvarchar(max) null, Foto varbinary(max) null)"));
        // Lookup table for Cor: Sigla is the value a record stores and Descricao the text shown
        // for it.
        Executar(QStringLiteral("create table Cores (Sigla nvarchar(10) null, Descricao nvarchar(30) null)"));
        Executar(QStringLiteral("insert into Cores (Sigla, Descricao) values ('A', 'Azul')"));
        Executar(QStringLiteral("insert into Cores (Sigla, Descricao) values ('B', 'Branco')"));
        // The single record is chosen for its values: Cor 'A' matches the row described as 'Azul',
        // and Ativo 'Não' is the unchecked value of the panel's pair but neither value of the
        // "S,N" list used in the grid.
        Executar(QStringLiteral("insert into Frente (Nome, Cor, Ativo) values ('Ponte', 'A', 'Não')"));
        frente.setConnection(&ModuloDados->Empresa);
        frente.setSql(QStringLiteral("select * from Frente"));
        // Opened here because Item looks its field up in this dataset, and the bound controls show
        // the current record as soon as they are placed.
        frente.open();
        fonte.setDataset(&frente);
        janela.setObjectName(QStringLiteral("frmFrente"));
        janela.resize(900, 600);
        // The window owns the panel through Qt parentage. A test that deletes the panel must
        // assign a new one to this pointer at once, as the fixture's helpers and later steps go on
        // using the window and its children.
        painel = new QWidget(&janela);
        painel->setObjectName(QStringLiteral("pnlCampos"));
    }
    void TearDown() override
    {
        // The dataset is a member and so outlives TearDown; closing it by hand ends its use of the
        // connection before the base takes its own things down.
        frente.close();
        ModuloConectado::TearDown();
    }

    static void Executar(const QString &tsql) { ModuloDados->Empresa.execute(tsql); }

    // Builds an item for a column of Frente, with its "name=value" parameters and its
    // comma-separated list of assumed values. Lookups and the aggregated object stay at their
    // defaults, and a test that needs them sets them on the returned item.
    TItem Item(const QString &campo, const QStringList &parametros = {}, const QString &valores = {})
    {
        TItem item;
        // The item holds a pointer to a field of frente, not a copy of it, so frente must be open
        // here.
        item.campo = frente.findField(campo);
        item.tabela = QStringLiteral("Frente");
        item.parametros = parametros;
        item.valoresAssumidos = valores;
        return item;
    }
    // Opens a lookup query and gives its ownership to the caller. Items take just the raw pointer,
    // so the test keeps the returned pointer alive for as long as it places and checks the
    // controls. The order of the selected columns matters, since the last one becomes the stored
    // value.
    std::unique_ptr<db::Dataset> Consulta(const QString &sql)
    {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("qryCores"));
        q->setConnection(&ModuloDados->Empresa);
        q->setSql(sql);
        q->open();
        return q;
    }
    template <class T = QWidget>
    T *Controle(const QString &nome) const
    {
        // The search starts at the window and covers whatever was placed on the panel or made for
        // a grid. A missing name and a control of another class both give nullptr, so one
        // ASSERT_TRUE on the result checks presence and type together.
        return qobject_cast<T *>(ui::findComponent(&janela, nome));
    }

    // Members are destroyed from the last to the first: the window and its controls go before the
    // data source they are bound to, and that goes before the dataset it points at.
    db::Dataset frente{QStringLiteral("qryFrente")};
    db::DataSource fonte;
    QWidget janela;
    QWidget *painel = nullptr;
    // Made without an owner window, unlike the engine in
    // NaJanelaDeEdicaoCadaControleSeLigaAJanela, which gets the edit window and is started on it.
    TLibCamposAgregados motor{nullptr};
};

// Places the same four fields on panels of several widths and checks the columns that result. Four
// columns are asked for each time, but a narrow panel gets fewer and wraps the rest to new rows,
// each 40 high.
TEST_F(PainelDeCampos, CamposEmColunasDoPainel)
{
    const QStringList campos = {QStringLiteral("Nome"), QStringLiteral("Cor"), QStringLiteral("Valor"), QStringLiteral("Ativo")};
    struct Caso {
        const char *nome;
        int largura;
        bool margens;
        // Expected width of each edit. At 850 without margins, four edits and three gaps of 8 give
        // (850 - 24) / 4 = 206 after rounding down, and the lefts step by 206 + 8 = 214.
        int larguraDoControle;
        // Expected left of each field, in the order of campos. With margins the first starts at 4
        // and the step is 212, so the last one ends at 640 + 200 = 840 of the 850.
        QList<int> esquerdas;
        QList<int> linhas;   // the row of each field, from 0
        // Offset of the label from the top of its row. It moves the controls inside the row but
        // does not make the row higher: the tag is expected to grow by 40 with or without margins.
        int margemDeCima;
    };
    const Caso casos[] = {
        {"850 sem margens", 850, false, 206, {0, 214, 428, 642}, {0, 0, 0, 0}, 0},
        {"850 com margens", 850, true, 200, {4, 216, 428, 640}, {0, 0, 0, 0}, 4},
        {"mais estreito que 200", 150, false, 150, {0, 0, 0, 0}, {0, 1, 2, 3}, 0},
        {"400: duas colunas", 400, false, 196, {0, 204, 0, 204}, {0, 0, 1, 1}, 0},
    };
    // The 400 case shows the wrap: four columns would leave (400 - 24) / 4 = 94 for each edit, so
    // two are made instead, 2 * 196 + 8 = 400. At 150 there is one column, as wide as the panel.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh panel for each case takes the earlier controls away with the old one. Otherwise
        // the same field names would be placed twice and the lookups by name below could meet a
        // control of the case before.
        delete painel;
        painel = new QWidget(&janela);
        painel->resize(caso.largura, 300);
        // The panel's tag holds the height already used, and the engine places the next row from
        // there; zero means an empty panel.
        ui::setTag(painel, 0);
        for (int p = 1; p <= 4; ++p) {
            // Columns are counted from 1, and the calls must come in that order, because the used
            // height carries over from one call to the next through the panel's tag.
            motor.ExibirCampoNoPainel(Item(campos[p - 1]), &fonte, painel, p, 4, caso.margens);
            // the tag grows only after the last column of a row
            const int linhasCompletas = caso.linhas[p - 1] + (p == 4 || caso.linhas.value(p) != caso.linhas[p - 1] ? 1 : 0);
            // For the 400 case the tag reads 0, 40, 40 and 80 after the four calls: the first
            // field leaves its row open, the second closes it, and the same happens again one row
            // down.
            EXPECT_EQ(ui::tag(painel), linhasCompletas * 40) << p;
        }
        for (int i = 0; i < 4; ++i) {
            // A control's name joins its field and its table, such as edDeNomeEmFrente. Its label
            // puts lbDa before that and raises the first letter, which gives lbDaEdDeNomeEmFrente.
            const QString nome = QStringLiteral("edDe%1EmFrente").arg(campos[i]);
            auto *edicao = qobject_cast<TDBEdicao *>(painel->findChild<QWidget *>(nome));
            auto *rotulo = painel->findChild<QLabel *>(QStringLiteral("lbDaEdDe%1EmFrente").arg(campos[i]));
            ASSERT_TRUE(edicao && rotulo) << nome.toStdString();
            const QRect r = ui::bounds(edicao);
            // The third field of the 400 case is on row 1, so its label is expected at y = 40;
            // with margins at 850 each label is at y = 4.
            const int topo = caso.linhas[i] * 40 + caso.margemDeCima;
            EXPECT_EQ(r.x(), caso.esquerdas[i]) << i;
            EXPECT_EQ(r.width(), caso.larguraDoControle) << i;
            EXPECT_EQ(ui::bounds(rotulo).topLeft(), QPoint(caso.esquerdas[i], topo)) << i;
            // The label's height depends on the font in use, so the edit's top is worked out from
            // the real label plus 2 rather than from a fixed number.
            EXPECT_EQ(r.y(), topo + ui::bounds(rotulo).height() + 2) << i;
            EXPECT_EQ(rotulo->text(), campos[i]);
            EXPECT_EQ(edicao->DataField(), campos[i]);
            // the last of its row follows the panel's width, down to half its own
            const bool ultimo = i == 3 || caso.linhas.value(i + 1) != caso.linhas[i];
            // Just the rightmost edit of a row may stretch; if the others followed the right edge
            // too, they would grow over their neighbours when the panel widens.
            EXPECT_EQ(bool(ui::anchors(edicao) & ui::akRight), ultimo) << i;
            // At 850 without margins the last edit may shrink to 206 / 2 = 103 while the others
            // have no minimum. In the 150 case each field ends its own row, so all four get a
            // minimum of 75.
            EXPECT_EQ(ui::constraints(edicao).minWidth, ultimo ? caso.larguraDoControle / 2 : 0) << i;
        }
    }
    // a later call continues below what is there
    motor.ExibirCampoNoPainel(Item(QStringLiteral("Inicio")), &fonte, painel, 1, 1, false);
    // The panel is still the one of the 400 case, with two rows and a tag of 80. The new field
    // starts there, and being the one column of its row it closes the row at once, which gives
    // 120.
    EXPECT_EQ(ui::bounds(painel->findChild<QLabel *>(QStringLiteral("lbDaEdDeInicioEmFrente"))).y(), 80);
    EXPECT_EQ(ui::tag(painel), 120);
}

// Places one item of each kind in a single column and checks the class, name, label and binding of
// what comes out, then how the special controls show and store their values.
TEST_F(PainelDeCampos, ControleDeCadaTipoDeCampo)
{
    painel->resize(200, 400);
    struct Caso {
        const char *nome;
        TItem item;
        const char *controle;
        const char *classe;
        bool comRotulo;
    };
    // An item with no field is named by NomeDoObjeto: "Total geral" loses its space and gains a
    // capital, giving edDeTotalGeral with no table part. Its label shows Titulo, not that name.
    TItem semCampo;
    semCampo.parametros = {QStringLiteral("Tipo=N"), QStringLiteral("Mascara=,#0.00"), QStringLiteral("NomeDoObjeto=Total geral"),
                           QStringLiteral("Titulo=Total")};
    // Two cases fall back to the plain edit: a list with a single value offers nothing to choose,
    // and CheckBox=Sim with no values leaves the box without anything to store. Foto needs no
    // parameter, since its field type alone leads to the image control.
    const Caso casos[] = {
        {"lista de um valor", Item(QStringLiteral("Nome"), {}, QStringLiteral("A")), "edDeNomeEmFrente", "TDBEdicao", true},
        {"lista de valores", Item(QStringLiteral("Cor"), {QStringLiteral("Titulo=Cor da frente")}, QStringLiteral("A,B,\"Cinza claro\"")),
         "edDeCorEmFrente", "TwwDBComboBox", true},
        {"caixa com o par", Item(QStringLiteral("Ativo"), {QStringLiteral("CheckBox=Sim"), QStringLiteral("Titulo=Ativa"),
                                                           QStringLiteral("ValorParaCheckBoxMarcada=Sim"),
                                                           QStringLiteral("ValorParaCheckBoxDesmarcada=Não")}),
         "edDeAtivoEmFrente", "TDBCheckBox", false},
        {"caixa sem lista", Item(QStringLiteral("Valor"), {QStringLiteral("CheckBox=Sim")}), "edDeValorEmFrente", "TDBEdicao", true},
        {"data", Item(QStringLiteral("Inicio"), {QStringLiteral("Tipo=D")}), "edDeInicioEmFrente", "TDBDataHora", true},
        {"memo", Item(QStringLiteral("Nota"), {QStringLiteral("Tipo=T")}), "edDeNotaEmFrente", "TDBMemo", true},
        {"imagem pelo tipo do campo", Item(QStringLiteral("Foto")), "edDeFotoEmFrente", "TDBImage", true},
        {"número sem campo", semCampo, "edDeTotalGeral", "TEdicaoNumerica", true},
    };
    int p = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each item is the single column of its own row, with the position counting on from one
        // row to the next. All controls stay on the same panel, so the checks after the loop can
        // still find them.
        motor.ExibirCampoNoPainel(caso.item, &fonte, painel, ++p, 1, false);
        QWidget *c = Controle(QString::fromLatin1(caso.controle));
        ASSERT_TRUE(c);
        EXPECT_EQ(ui::vclClassName(c), QString::fromLatin1(caso.classe));
        EXPECT_EQ(ui::parentControl(c), painel);
        // The label's name is derived from the control's by turning the leading e into E. The
        // check box has no label, as its own caption carries the title.
        EXPECT_EQ(Controle(QStringLiteral("lbDa") + QString::fromLatin1(caso.controle).replace(0, 1, u'E')) != nullptr, caso.comRotulo);
        QString campo;
        // The answer comes in two parts, the dataset as the result and the field name through the
        // second argument. A control without a field must give nullptr and leave the name empty.
        db::Dataset *dados = TLibCamposAgregados::ObterDataSetDoControle(c, campo);
        if (caso.item.campo) {
            EXPECT_EQ(dados, &frente);
            EXPECT_EQ(campo, caso.item.campo->fieldName());
        } else {
            EXPECT_EQ(dados, nullptr);
            EXPECT_TRUE(campo.isEmpty());
        }
    }
    // the value combo shows each value and stores what the column holds
    auto *cor = Controle<TwwDBComboBox>(QStringLiteral("edDeCorEmFrente"));
    // Each entry is the shown text, a tab and the stored value. They differ for the last one,
    // because "Cinza claro" has 11 characters and the column takes 10.
    EXPECT_EQ(cor->Itens(), (QStringList{QStringLiteral("A\tA"), QStringLiteral("B\tB"), QStringLiteral("Cinza claro\tCinza clar")}));
    EXPECT_EQ(Controle<QLabel>(QStringLiteral("lbDaEdDeCorEmFrente"))->text(), QStringLiteral("Cor da frente"));
    EXPECT_EQ(cor->currentText(), QStringLiteral("A"));
    cor->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it to have the value written to the field.
    emit cor->activated(2);
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("Cinza clar"));
    // the check box stores the pair, cut to the column
    auto *ativo = Controle<TDBCheckBox>(QStringLiteral("edDeAtivoEmFrente"));
    EXPECT_EQ(ativo->text(), QStringLiteral("Ativa"));
    // The record holds "Não", the value given for the unchecked state. The two clicks then go
    // through both values, and "Sim" and "Não" each fit the 3 characters of the column.
    EXPECT_FALSE(ativo->isChecked());
    ativo->click();
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("Sim"));
    ativo->click();
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("Não"));
    // image and memo are 21 high; the image stretches and says how to edit it
    auto *foto = Controle<TDBImage>(QStringLiteral("edDeFotoEmFrente"));
    EXPECT_EQ(ui::bounds(foto).height(), 21);
    EXPECT_TRUE(foto->Stretch());
    EXPECT_EQ(foto->toolTip(), QStringLiteral("Para editar dê um duplo click"));
    EXPECT_EQ(ui::bounds(Controle(QStringLiteral("edDeNotaEmFrente"))).height(), 21);
    // the number edit of an object shows by its mask
    auto *total = Controle<TEdicaoNumerica>(QStringLiteral("edDeTotalGeral"));
    EXPECT_EQ(total->DisplayFormat(), QStringLiteral(",#0.00"));
    // The mask is written with a comma for thousands and a point for decimals, but the text comes
    // out with the Brazilian separators: 1234.5 is shown as 1.234,50.
    total->DefinirValor(1234.5);
    EXPECT_EQ(total->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(Controle<QLabel>(QStringLiteral("lbDaEdDeTotalGeral"))->text(), QStringLiteral("Total"));
}

// A field with a lookup can take up to three controls, and together they must fill exactly the
// width one edit would have had.
TEST_F(PainelDeCampos, PesquisasDividemALargura)
{
    // The order of the columns sets the roles: this query shows Descricao and stores Sigla, the
    // auxiliary one starts with Sigla, and the third has nothing but the value itself.
    auto duas = Consulta(QStringLiteral("select Descricao, Sigla from Cores"));
    auto aux = Consulta(QStringLiteral("select Sigla, Descricao from Cores"));
    auto uma = Consulta(QStringLiteral("select Sigla from Cores"));
    struct Caso {
        const char *nome;
        db::Dataset *consulta, *auxiliar;
        QStringList controles;   // left to right
        QList<int> larguras;
    };
    // The widths add up to the 200 of the panel each time: 40 + 50 + 110, 40 + 160, and 200 alone.
    // With a single lookup column there is no description to show beside the value, so the edit is
    // left out.
    const Caso casos[] = {
        {"três controles", duas.get(), aux.get(),
         {QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeCorEmFrenteParaPesquisaAux"), QStringLiteral("edDeCorEmFrenteParaPesquisa")},
         {40, 50, 110}},
        {"edição e combo", duas.get(), nullptr, {QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeCorEmFrenteParaPesquisa")}, {40, 160}},
        {"um combo", uma.get(), nullptr, {QStringLiteral("edDeCorEmFrenteParaPesquisa")}, {200}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        delete painel;
        painel = new QWidget(&janela);
        painel->resize(200, 100);
        TItem item = Item(QStringLiteral("Cor"));
        item.consulta = caso.consulta;
        item.consultaAuxiliar = caso.auxiliar;
        motor.ExibirCampoNoPainel(item, &fonte, painel, 1, 1, false);
        // Running left edge: each control must start exactly where the one before it ended, with
        // no gap. In the first case that gives 0, 40 and 90.
        int x = 0;
        for (int i = 0; i < caso.controles.size(); ++i) {
            QWidget *c = painel->findChild<QWidget *>(caso.controles[i]);
            ASSERT_TRUE(c) << caso.controles[i].toStdString();
            EXPECT_EQ(ui::bounds(c).x(), x);
            EXPECT_EQ(ui::bounds(c).width(), caso.larguras[i]);
            x += caso.larguras[i];
        }
        auto *principal = painel->findChild<TDBEdicaoPesquisa *>(QStringLiteral("edDeCorEmFrenteParaPesquisa"));
        ASSERT_TRUE(principal);
        EXPECT_EQ(principal->LookupTable(), caso.consulta);
        EXPECT_EQ(principal->DataField(), QStringLiteral("Cor"));
        // the window's colour only when the combo is alone
        const QColor janelaCor = QApplication::palette().color(QPalette::Base);
        // The comparison must hold in both directions: the lone combo has the normal edit colour,
        // and a combo next to an edit must have another one.
        EXPECT_EQ(principal->palette().color(QPalette::Base) == janelaCor, caso.controles.size() == 1);
        // The edit exists in the first two cases and the auxiliary combo in the first alone, so
        // these links are checked just where the control was made. Both point to the main combo.
        if (auto *edicao = painel->findChild<TDBEdicao *>(QStringLiteral("edDeCorEmFrente")))
            EXPECT_EQ(edicao->LinkCombo(), principal);
        if (auto *auxiliar = painel->findChild<TDBEdicaoPesquisa *>(QStringLiteral("edDeCorEmFrenteParaPesquisaAux")))
            EXPECT_EQ(auxiliar->LinkCombo(), principal);
    }
    // every field of the lookup is a column of the drop-down; the last is the value stored
    delete painel;
    painel = new QWidget(&janela);
    painel->resize(200, 100);
    TItem item = Item(QStringLiteral("Cor"));
    item.consulta = duas.get();
    motor.ExibirCampoNoPainel(item, &fonte, painel, 1, 1, false);
    auto *principal = painel->findChild<TDBEdicaoPesquisa *>(QStringLiteral("edDeCorEmFrenteParaPesquisa"));
    ASSERT_TRUE(principal);
    // The query selects Descricao and then Sigla, so Sigla, its last field, is the one matched
    // with the record's Cor.
    EXPECT_EQ(principal->LookupField, QStringLiteral("Sigla"));
    EXPECT_EQ(principal->Selected.size(), 2);
    // A column entry begins with the field name and its width, here the 30 characters Descricao
    // was created with.
    EXPECT_TRUE(principal->Selected[0].startsWith(QStringLiteral("Descricao\t30\t")));
    // A table view is needed to show several columns in the drop-down, where a combo's usual list
    // would show one.
    EXPECT_TRUE(qobject_cast<QTableView *>(principal->view()));
    EXPECT_EQ(principal->model()->columnCount(), 2);
    EXPECT_EQ(principal->model()->index(1, 1).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(principal->currentText(), QStringLiteral("Azul"));   // the record's "A"
}

// Follows items that stand for an object instead of a field: first an edit with its lookups, which
// must be linked to each other without any data binding, and then a number edit that reports to
// its aggregated object.
TEST_F(PainelDeCampos, ObjetoSemCampoLigaEdicaoEPesquisa)
{
    auto duas = Consulta(QStringLiteral("select Descricao, Sigla from Cores"));
    auto aux = Consulta(QStringLiteral("select Sigla, Descricao from Cores"));
    painel->resize(200, 100);
    TObjetoQueRegistra objeto;
    TItem item;
    item.parametros = {QStringLiteral("NomeDoObjeto=Cor escolhida"), QStringLiteral("TipoDoObjeto=TEdicaoComConsulta")};
    item.objeto = &objeto;
    // the object's lookup must be there
    EXPECT_THROW(motor.ExibirCampoNoPainel(item, nullptr, painel, 1, 1, true), EErro);
    item.consulta = duas.get();
    item.consultaAuxiliar = aux.get();
    motor.ExibirCampoNoPainel(item, nullptr, painel, 1, 1, true);
    auto *edicao = Controle<TEdicao>(QStringLiteral("edDeCorEscolhida"));
    auto *principal = Controle<TDBEdicaoPesquisa>(QStringLiteral("edDeCorEscolhidaParaPesquisa"));
    auto *auxiliar = Controle<TDBEdicaoPesquisa>(QStringLiteral("edDeCorEscolhidaParaPesquisaAux"));
    ASSERT_TRUE(edicao && principal && auxiliar);
    EXPECT_EQ(edicao->LinkCombo(), principal);
    // The links are uneven at first: the edit knows the main combo and the auxiliary knows the
    // edit, but the main combo keeps the edit just as its tag object, with LinkEdit still null.
    EXPECT_EQ(auxiliar->LinkEdit(), edicao);
    EXPECT_EQ(ui::tagObject(principal), edicao);
    EXPECT_EQ(principal->LinkEdit(), nullptr);
    // its first change makes the edit the main combo's own
    principal->setCurrentIndex(1);
    EXPECT_EQ(principal->LinkEdit(), edicao);
    // a second placement of the same object gets a name of its own
    motor.ExibirCampoNoPainel(item, nullptr, painel, 1, 1, true);
    // The first control keeps the plain name edDeCorEscolhida and the next one gets the number 1
    // after it, so that both can still be found by name.
    EXPECT_TRUE(Controle(QStringLiteral("edDeCorEscolhida1")));

    // controls handed to an aggregated object act on it when changed
    TItem numero;
    numero.parametros = {QStringLiteral("NomeDoObjeto=Desconto"), QStringLiteral("Tipo=N")};
    numero.objeto = &objeto;
    motor.ExibirCampoNoPainel(numero, nullptr, painel, 2, 2, true);
    auto *desconto = Controle<TEdicaoNumerica>(QStringLiteral("edDeDesconto"));
    ASSERT_TRUE(desconto);
    // The list covers everything the object has been told since the test began. One entry means
    // that the two lookup placements above sent it no Componente, and the number edit sent its own
    // name once.
    EXPECT_EQ(objeto.recebido, QStringList{QStringLiteral("Componente=edDeDesconto")});
    EXPECT_EQ(objeto.componente, desconto);
    // The tag object has another meaning here than for the main combo above: it is the aggregated
    // object to set off, not a linked edit.
    EXPECT_EQ(ui::tagObject(desconto), &objeto);
    // A single text change must give exactly one action, marked as automatic. The combo's change
    // earlier in the test is covered as well, as it must have left no entry.
    desconto->setText(QStringLiteral("5"));
    EXPECT_EQ(objeto.acionado, QList<bool>{true});
}

// Adds columns of each kind to one grid and checks the entry, the editor and its place, then uses
// the finished grid: totals, double click, check box, combo editor and picture. The later parts
// rely on the columns and record values left by the earlier ones.
TEST_F(PainelDeCampos, ColunasDaGradeComSeusEditores)
{
    TGradeEdicao grade(&janela);
    grade.setObjectName(QStringLiteral("grdFrente"));
    grade.setDataSource(&fonte);
    // The columns must come from the selected list alone; with the dataset's own fields in use,
    // the positions checked below would mean nothing.
    grade.setUseDatasetFields(false);
    grade.setSelected({QStringLiteral("Nome\t20\tNome da frente")});
    auto uma = Consulta(QStringLiteral("select Sigla from Cores"));

    struct Caso {
        const char *nome;
        TItem item;
        // Name or title of the column to insert after. An empty text, or one that no column has,
        // puts the new column at the end.
        QString anterior;
        // An entry is field, width and title separated by tabs, with an optional fourth part. The
        // expected width of Ativo is 5, the length of its name, although the column holds 3
        // characters.
        QString entrada;     // the selected entry made
        // Valor is appended at 1, then Ativo goes in right after the title "Nome da frente" and
        // takes position 1, moving Valor to 2. The remaining five are appended at 3 to 7, and Nome
        // appears a second time at 6.
        int posicao;
        QString tipo;        // its controlType entry (a CustomEdit's control is checked below)
    };
    TItem pesquisa = Item(QStringLiteral("Cor"));
    pesquisa.consulta = uma.get();
    // The cases build on one another in the same grid, so their order fixes the positions.
    // SoExibir=Sim shows in two places: the T at the end of the Nota entry, and the read-only
    // state of its combo checked after the loop.
    const Caso casos[] = {
        {"depois de uma coluna que não existe", Item(QStringLiteral("Valor"), {QStringLiteral("Totalizar=Sim")}),
         QStringLiteral("Inexistente"), QStringLiteral("Valor\t5\t"), 1, QStringLiteral("Valor;CustomEdit;edDeValorEmFrente;F")},
        {"depois do título pedido", Item(QStringLiteral("Ativo"), {QStringLiteral("CheckBox=Sim")}, QStringLiteral("S,N")),
         QStringLiteral("Nome da frente"), QStringLiteral("Ativo\t5\t"), 1, QStringLiteral("Ativo;CheckBox;S;N")},
        {"memo", Item(QStringLiteral("Nota"), {QStringLiteral("SoExibir=Sim")}), {}, QStringLiteral("Nota\t60\t\tT"), 3,
         QStringLiteral("Nota;CustomEdit;edDeNotaEmFrente;F")},
        {"data", Item(QStringLiteral("Inicio")), {}, QStringLiteral("Inicio\t6\t"), 4, QStringLiteral("Inicio;CustomEdit;edDeInicioEmFrente;F")},
        {"imagem", Item(QStringLiteral("Foto")), {}, QStringLiteral("Foto\t30\t"), 5, QStringLiteral("Foto;Bitmap;Stretch")},
        {"lista de valores", Item(QStringLiteral("Nome"), {}, QStringLiteral("Casa,\"Edifício alto\"")), {},
         QStringLiteral("Nome\t30\t"), 6, QStringLiteral("Nome;CustomEdit;edDeNomeEmFrente;F")},
        {"pesquisa sem descrição", pesquisa, {}, QStringLiteral("Cor\t10\tSigla"), 7,
         QStringLiteral("Cor;CustomEdit;edDeCorEmFrenteParaPesquisa;F")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        motor.ExibirCampoNoGrid(caso.item, grade, caso.anterior);
        // Stops the test before the next line would read past the end of the list when a column
        // was not added.
        ASSERT_GT(grade.selected().size(), caso.posicao);
        EXPECT_EQ(grade.selected()[caso.posicao], caso.entrada);
        EXPECT_TRUE(grade.controlType().contains(caso.tipo)) << grade.controlType().join(u'|').toStdString();
        // The third part of the entry is the editor's name for a CustomEdit. For a check box or a
        // bitmap the same part is a value or an option, so it is used just after the test for
        // CustomEdit.
        const QString nome = caso.tipo.section(u';', 2, 2);
        if (caso.tipo.contains(u"CustomEdit")) {
            QWidget *editor = Controle(nome);
            ASSERT_TRUE(editor);
            // The window has not been shown yet, so isVisible would be false for any control.
            // isVisibleTo asks whether the editor would appear along with the window, which shows
            // that it was really hidden.
            EXPECT_FALSE(editor->isVisibleTo(&janela));
        }
    }
    EXPECT_EQ(ui::vclClassName(Controle(QStringLiteral("edDeNotaEmFrente"))), QStringLiteral("TwwDBComboBox"));
    // In a grid the memo gets a combo with an ellipsis button, where the panel gives a TDBMemo; a
    // cell has no room for the text itself.
    EXPECT_TRUE(Controle<TwwDBComboBox>(QStringLiteral("edDeNotaEmFrente"))->BotaoReticencias());
    EXPECT_TRUE(Controle<TwwDBComboBox>(QStringLiteral("edDeNotaEmFrente"))->SomenteLeitura());
    EXPECT_EQ(ui::vclClassName(Controle(QStringLiteral("edDeInicioEmFrente"))), QStringLiteral("TDBDataHora"));
    EXPECT_EQ(Controle<TDBEdicaoPesquisa>(QStringLiteral("edDeCorEmFrenteParaPesquisa"))->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));

    // the footer totals
    EXPECT_EQ(motor.ColunasTotalizadas, QStringList{QStringLiteral("grdFrente.Valor")});
    EXPECT_TRUE(grade.showFooter());
    EXPECT_TRUE(ui::events(&grade).onUpdateFooter);
    // Placing the same field again without Totalizar=Sim must take it out of the totals rather
    // than leave the earlier request standing.
    motor.ExibirCampoNoGrid(Item(QStringLiteral("Valor")), grade, {});
    EXPECT_TRUE(motor.ColunasTotalizadas.isEmpty());

    // the image column took the grid's double click; a window's own is kept
    EXPECT_TRUE(ui::events(&grade).onDblClick);
    TGradeEdicao outra(&janela);
    outra.setObjectName(QStringLiteral("grdOutra"));
    outra.setDataSource(&fonte);
    auto proprio = ui::Event<QWidget *>::make([](QWidget *) {});
    ui::events(&outra).onDblClick.set(proprio);
    motor.ExibirCampoNoGrid(Item(QStringLiteral("Foto")), outra, {});
    // Comparing the handler itself, and not just that there is one, shows that the window's own
    // was neither replaced nor wrapped.
    EXPECT_EQ(ui::events(&outra).onDblClick.handler(), proprio);

    // the check-box column toggles between its two values
    const int colAtivo = grade.datasetModel()->columnOf(QStringLiteral("Ativo"));
    const QModelIndex ativo = grade.model()->index(0, colAtivo);
    // The cell is toggled through its check state and must not open a text editor, hence checkable
    // but not editable.
    EXPECT_TRUE(grade.model()->flags(ativo) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(grade.model()->flags(ativo) & Qt::ItemIsEditable);
    EXPECT_EQ(ativo.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);   // "Não" is neither
    EXPECT_TRUE(grade.model()->setData(ativo, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("S"));
    EXPECT_EQ(ativo.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    grade.model()->setData(ativo, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("N"));
    // Posts the record the two toggles changed, so the combo part below starts from a saved one.
    frente.post();

    // a column edited by its combo: lent to the cell, back hidden afterwards
    janela.show();
    auto *nome = Controle<TwwDBComboBox>(QStringLiteral("edDeNomeEmFrente"));
    // Remembered because the grid moves the combo into its viewport while the cell is being
    // edited, and must give it back to this parent afterwards.
    QWidget *paiDoCombo = nome->parentWidget();
    const QModelIndex celula = grade.model()->index(0, grade.datasetModel()->columnOf(QStringLiteral("Nome")));
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    EXPECT_EQ(nome->parentWidget(), grade.viewport());
    EXPECT_TRUE(nome->isVisible());
    nome->setCurrentIndex(1);
    // Index 1 is the second value of the list, "Edifício alto". As in the panel, activated has to
    // be emitted by hand after a change from code.
    emit nome->activated(1);
    // commitData and closeEditor are protected slots of the item view, so they are called by name.
    // The commit comes first, while the combo is still the cell's editor; closing then hides it
    // and returns it.
    QMetaObject::invokeMethod(&grade, "commitData", Q_ARG(QWidget *, nome));
    QMetaObject::invokeMethod(&grade, "closeEditor", Q_ARG(QWidget *, nome), Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Edifício alto"));
    EXPECT_EQ(nome->parentWidget(), paiDoCombo);
    EXPECT_FALSE(nome->isVisible());

    // the image column draws the picture, not its bytes
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    frente.edit();
    frente.fieldByName(QStringLiteral("Foto")).setValue(png);
    frente.post();
    const QModelIndex foto = grade.model()->index(0, grade.datasetModel()->columnOf(QStringLiteral("Foto")));
    EXPECT_TRUE(foto.data(Qt::DisplayRole).toString().isEmpty());
    EXPECT_FALSE(grade.model()->flags(foto) & Qt::ItemIsEditable);
}

// An engine started on an edit window must connect to it the controls it places, on a panel as
// well as the editors it makes for a grid.
TEST_F(PainelDeCampos, NaJanelaDeEdicaoCadaControleSeLigaAJanela)
{
    TEdicaoBase editor(nullptr, false);
    editor.setObjectName(QStringLiteral("EdicaoFrente"));
    auto *area = new QWidget(&editor);
    area->resize(850, 200);
    TLibCamposAgregados doEditor(&editor);
    // Comes before the fields are placed, so that the engine already knows the edit window when it
    // creates the controls.
    doEditor.Iniciar(&editor);
    doEditor.ExibirCampoNoPainel(Item(QStringLiteral("Nome")), &fonte, area, 1, 3, false);
    doEditor.ExibirCampoNoPainel(Item(QStringLiteral("Cor"), {}, QStringLiteral("A,B")), &fonte, area, 2, 3, false);
    doEditor.ExibirCampoNoPainel(Item(QStringLiteral("Ativo"), {QStringLiteral("CheckBox=Sim")}, QStringLiteral("S,N")), &fonte, area, 3,
                                 3, false);
    TGradeEdicao grade(&editor);
    grade.setDataSource(&fonte);
    doEditor.ExibirCampoNoGrid(Item(QStringLiteral("Inicio")), grade, {});
    // The last name is the editor of a grid column; it is never placed on the panel, yet it must
    // be connected like the others.
    for (const char *nome : {"edDeNomeEmFrente", "edDeCorEmFrente", "edDeAtivoEmFrente", "edDeInicioEmFrente"}) {
        auto *c = qobject_cast<QWidget *>(ui::findComponent(&editor, QString::fromLatin1(nome)));
        ASSERT_TRUE(c) << nome;
        EXPECT_TRUE(c->property("_edicaoConectada").toBool()) << nome;
    }
    // the labels are no controls of the record
    EXPECT_FALSE(qobject_cast<QWidget *>(ui::findComponent(&editor, QStringLiteral("lbDaEdDeNomeEmFrente")))
                     ->property("_edicaoConectada")
                     .toBool());
}

// Checks which editor window opens from an image control, a memo's button and a grid's double
// click, and that the same gestures on an unsuitable field open none.
TEST_F(PainelDeCampos, ImagemEMemoAbremSeusEditores)
{
    QStringList abertas;
    // Modal windows are not run: this replacement notes the class of each one and returns at once,
    // so the test neither waits for an operator nor changes the record.
    const ui::ModalRunner anterior = ui::setModalRunner([&abertas](QWidget *w) {
        abertas << QString::fromLatin1(w->metaObject()->className());
        return 2;   // cancelled
    });
    painel->resize(400, 200);
    motor.ExibirCampoNoPainel(Item(QStringLiteral("Foto")), &fonte, painel, 1, 2, false);
    // Tipo=B forces an image control onto a text column, which gives a TDBImage whose field holds
    // no picture.
    motor.ExibirCampoNoPainel(Item(QStringLiteral("Nome"), {QStringLiteral("Tipo=B")}), &fonte, painel, 2, 2, false);
    TGradeEdicao grade(&janela);
    grade.setObjectName(QStringLiteral("grdFrente"));
    grade.setDataSource(&fonte);
    motor.ExibirCampoNoGrid(Item(QStringLiteral("Nota")), grade, {});
    motor.ExibirCampoNoGrid(Item(QStringLiteral("Foto")), grade, {});

    // an image control on a picture, and one on a text column
    auto *foto = Controle<TDBImage>(QStringLiteral("edDeFotoEmFrente"));
    auto *texto = Controle<TDBImage>(QStringLiteral("edDeNomeEmFrente"));
    ASSERT_TRUE(foto && texto);
    foto->OnDblClick(foto);
    texto->OnDblClick(texto);
    // Both double clicks were sent but a single window is expected, so the one on the text column
    // opened nothing.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TImagemEditar")});

    // the memo's combo opens the memo editor on its button; a combo on another field does not
    abertas.clear();
    auto *nota = Controle<TwwDBComboBox>(QStringLiteral("edDeNotaEmFrente"));
    ASSERT_TRUE(nota);
    nota->AcaoReticencias()->trigger();
    // Moves the same combo to another field. Its button still fires, but the list below must hold
    // just the window from the first press.
    nota->DefinirDataField(QStringLiteral("Nome"));
    nota->AcaoReticencias()->trigger();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TEdicaoCampoMemo")});

    // the grid's double click on the picture column
    abertas.clear();
    // The handler receives the grid and not a cell, so the current column decides: Foto opens the
    // image editor and Nota, made current next, must not.
    grade.setCurrentIndex(grade.model()->index(0, grade.datasetModel()->columnOf(QStringLiteral("Foto"))));
    ui::events(&grade).onDblClick(&grade);
    grade.setCurrentIndex(grade.model()->index(0, grade.datasetModel()->columnOf(QStringLiteral("Nota"))));
    ui::events(&grade).onDblClick(&grade);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TImagemEditar")});
    // as the operator does it, on the grid's cells
    abertas.clear();
    janela.show();
    const QModelIndex celula = grade.model()->index(0, grade.datasetModel()->columnOf(QStringLiteral("Foto")));
    grade.setCurrentIndex(celula);
    // Sends a real mouse event to the viewport, which is where an item view receives its clicks.
    // The window is shown beforehand so that the cell has its place on screen, and one entry in
    // the list means the gesture opened one window.
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TImagemEditar")});
    // The replacement refers to abertas, a local of this test, so it must not stay installed after
    // the test returns.
    ui::setModalRunner(anterior);
}

}

#include "PainelDeCampos-test.moc"
