// The field editor: a new field's legend and name follow its description until changed by
// hand, its size and mask follow the type, OK stores the row with its column, a dictionary
// field is only widened, its relation and lookup queries, its list of values, and only an
// administrator opens it.
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoObjeto.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Dicionario.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// Every test here starts from SetUp below, so it can count on the connected module, the
// customisation already registered and the tables named in the queries, such as Frente and
// EtapaExemplo. The windows are built without a parent and driven through their public controls.
// Messages are read from `presenter`, stored rows with `Numero` or `Comando`.
class EdicaoDoCampo : public ModuloConectado {
protected:
    // The base connects first, because the tables of the last step are created over that
    // connection. A test that needs another table of its own should add it after these calls.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        testes_custom::CriarTabelasDaFrente();
    }
    // Looks in the engine's catalogue and not in CampoAgr, so it tells a real column from a mere
    // definition row. The name is compared without regard to case, and a table the catalogue
    // doesn't know gives false, the same answer as a missing column.
    static bool TemColuna(const QString &tabela, const QString &coluna)
    {
        const auto info = ModuloDados->Empresa.catalog().table(tabela);
        if (!info)
            return false;
        for (const auto &c : info->columns)
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

TEST_F(EdicaoDoCampo, NovoCampoSegueADescricaoEOTipoEGravaComSuaColuna)
{
    // An empty field name opens the editor for a new field; a filled one edits that field. The
    // last argument is an order to start from: the 10 given here shows up as 20 in `edtOrdem`.
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QString(), 10);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Novo campo para Frentes [Frente]"));
    EXPECT_EQ(janela.edtOrdem->value(), 20);
    EXPECT_EQ(janela.Tipo(), u'C');
    EXPECT_EQ(janela.edtTamanho->value(), 30);
    janela.edtDescricao->setText(QStringLiteral("Valor do frete"));
    EXPECT_EQ(janela.edtTitulo->text(), QStringLiteral("Valor do frete"));
    // The name is made from the legend by joining its words with a capital on each: "Valor do
    // frete" gives "ValorDoFrete".
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("ValorDoFrete"));

    // The type: N without decimals gives 12,2 and its mask; back to C keeps the size and drops
    // the rest.
    janela.DefinirTipo(u'N');
    // The 30 proposed for a character field gives way to 12 on the change to N.
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 2);
    EXPECT_EQ(janela.edtMascara->text(), QStringLiteral("#,#0.00"));
    EXPECT_TRUE(janela.edtDecimal->isEnabled());
    janela.DefinirTipo(u'C');
    // The size is still the 12 taken from N and doesn't return to the initial 30; only decimals
    // and mask are cleared.
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 0);
    EXPECT_EQ(janela.edtMascara->text(), QString());
    EXPECT_FALSE(janela.edtDecimal->isEnabled());
    janela.DefinirTipo(u'D');
    // A date has no size to type, so the box goes to zero and is disabled. That zero is also why N
    // must fill in 12 and 2 again in the next step.
    EXPECT_EQ(janela.edtTamanho->value(), 0);
    EXPECT_FALSE(janela.edtTamanho->isEnabled());
    janela.DefinirTipo(u'N');
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 2);

    // Gravar reports its refusals through the presenter and returns false, so the presenter's
    // texts are printed if this fails. It is an ASSERT because the checks after it read what was
    // stored.
    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    // One query with all the values as conditions: 1 means that a single row carries every one of
    // them, while a wrong value in any column would give 0.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Tabela='Frente' and Nome='ValorDoFrete' and "
                                    "Titulo='Valor do frete' and Tipo='N' and Tamanho=12 and Decimais=2 and Ordem=20")),
              1);
    // Storing the definition is only half of OK; the table itself must have gained the column.
    EXPECT_TRUE(TemColuna(QStringLiteral("Frente"), QStringLiteral("ValorDoFrete")));
}

TEST_F(EdicaoDoCampo, OQueSeDigitaAMaoDeixaDeSeguir)
{
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QString(), 0);
    // Nothing has been typed over yet, so legend and name both take "Data" from here. setText
    // emits textChanged but not textEdited, so an editor that listened only to textEdited would
    // miss the changes made in this test.
    janela.edtDescricao->setText(QStringLiteral("Data"));
    janela.edtTitulo->setText(QStringLiteral("Entrega"));
    janela.edtDescricao->setText(QStringLiteral("Data da entrega"));
    EXPECT_EQ(janela.edtTitulo->text(), QStringLiteral("Entrega")) << "a legend typed by hand stays";
    // The name follows the legend, not the description: after the description became "Data da
    // entrega" it is still "Entrega". Each link is broken separately, the legend's first and the
    // name's below.
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("Entrega"));
    janela.edtNome->setText(QStringLiteral("DtEntrega"));
    janela.edtTitulo->setText(QStringLiteral("Entrega prevista"));
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("DtEntrega")) << "a name typed by hand stays";
}

TEST_F(EdicaoDoCampo, EdicaoCarregaARecusaDeixaAbertaEODicionarioSoAlarga)
{
    {
        // Frente's own field Nome is an existing one, so its name can't be changed. Its stored
        // size of 40 may grow to 60. The block closes this window before the dictionary case
        // begins.
        TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QStringLiteral("Nome"), 0);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Edição de campo para Frentes [Frente]"));
        EXPECT_FALSE(janela.edtNome->isEnabled());
        EXPECT_EQ(janela.edtTamanho->value(), 40);
        EXPECT_EQ(janela.edtOrdem->value(), 1);
        janela.edtTamanho->setValue(60);
        ASSERT_TRUE(janela.Gravar());
        EXPECT_EQ(Numero(QStringLiteral("select Tamanho from CampoAgr where Tabela='Frente' and Nome='Nome'")), 60);
    }
    // A character field of the dictionary's own table.
    QString campo;
    int tamanho = 0;
    // The key field is left out of the search below, so the size change is tried on an ordinary
    // field.
    const QString chave = TLibCamposAgregados::ObterCampoChave(QStringLiteral("COR"));
    for (const QString &c : TLibCamposAgregados::MontarListaDeNomesDeCampo(QStringLiteral("COR"))) {
        const TInfoCampoDicionario *dic = ObterInfoCampo(c, QStringLiteral("COR"));
        // A field without dictionary information gives a null pointer, hence the test of `dic`
        // first. A size above 2 leaves at least 2 after the subtraction further down, so the
        // refusal comes from the dictionary's minimum and not from a size of zero.
        if (dic && dic->Tipo == 'C' && dic->Tamanho > 2 && c.compare(chave, Qt::CaseInsensitive) != 0) {
            campo = c;
            tamanho = dic->Tamanho;
            break;
        }
    }
    // Must stop here when nothing was found: an empty name would open the editor for a new field
    // and the checks would test something else.
    ASSERT_FALSE(campo.isEmpty());
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("COR"), campo, 0);
    EXPECT_EQ(janela.edtTamanho->value(), tamanho) << "the dictionary's definition to start from";
    janela.edtTamanho->setValue(tamanho - 1);
    // Drops earlier messages, so that the comparison of the whole list proves that the refusal is
    // the only message shown.
    presenter.shown.clear();
    EXPECT_FALSE(janela.Gravar());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(tamanho)});
    // A refused OK leaves no row behind. It also means that COR has no rows yet, which lets the
    // last query of this test select the size by table alone.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Tabela='COR'")), 0);
    // The same window is used again after the refusal, with its values still editable; five above
    // the minimum is accepted.
    janela.edtTamanho->setValue(tamanho + 5);
    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Numero(QStringLiteral("select Tamanho from CampoAgr where Tabela='COR'")), tamanho + 5);
}

TEST_F(EdicaoDoCampo, OEditarDoCampoNasEntidadesAbreOEditorERecarrega)
{
    TEdicaoObjeto entidades(nullptr);
    entidades.Iniciar();
    entidades.edtNome->setCurrentText(QStringLiteral("Frente"));
    entidades.Raiz()->setExpanded(true);
    // Nodes are found by a key of the form "Campo=table.field", not by their caption, so a changed
    // legend doesn't affect the search.
    QTreeWidgetItem *nome = entidades.NoDaChave(QStringLiteral("Campo=Frente.Nome"));
    ASSERT_NE(nome, nullptr);
    entidades.tvObjTabela->setCurrentItem(nome);
    QString titulo;
    // Stands in for the modal loop: the function receives the window about to be shown and its
    // return value is the modal result. It must exist before the click below, which would
    // otherwise wait for a user. Any other window gets 0, and 1 is returned only when Gravar
    // succeeded.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = qobject_cast<TEdicaoCampoAgr *>(w);
        if (!janela)
            return 0;
        titulo = janela->windowTitle();
        janela->edtTitulo->setText(QStringLiteral("Nome da frente"));
        return janela->Gravar() ? 1 : 0;
    });
    entidades.ipmEditarClick();
    EXPECT_EQ(titulo, QStringLiteral("Edição de campo para Frentes [Frente]"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Nome='Nome' and Titulo='Nome da frente'")), 1);
    // The node is looked up again instead of using `nome`, since a reload may replace the items of
    // the tree. The hint has several parts separated by carriage returns; the first is the legend,
    // here the one just stored.
    EXPECT_EQ(entidades.MontarDica(entidades.NoDaChave(QStringLiteral("Campo=Frente.Nome"))).section(u'\r', 0, 0),
              QStringLiteral("Nome da frente"));

    const QString operador = ModuloDados->UsuarioOperador;
    // The user is state of the shared data module, so it is put back at the end; otherwise
    // whatever runs next with that module would do so as "caixa". Both entry points, edit and
    // include, must refuse with the same text.
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    const QString recusa = QStringLiteral("Somente um administrador pode usar a customização de entidades");
    EXPECT_EQ(MensagemDe([] { EditarCampoDaTabela(QStringLiteral("Frente"), QStringLiteral("Nome")); }), recusa);
    EXPECT_EQ(MensagemDe([] { IncluirCampoAgregado(QStringLiteral("Frente"), 10); }), recusa);
    ModuloDados->UsuarioOperador = operador;
}

TEST_F(EdicaoDoCampo, ConsultasDeLookupDaRelacao)
{
    using C = TConsultasDeLookup;
    // Each case gives the names chosen, the queries already present (`escritas`) and the result
    // expected. The main query starts with the description and sorts by it; the auxiliary one
    // starts with the auxiliary key and sorts by that. Without a description the key takes its
    // place and is listed once: "idFrente" alone gives "select [idFrente] as [idFrente] from
    // [Frente] order by [idFrente]". Aliases are legends, as in [Valor] as [Valor previsto].
    // Blanks around a name are trimmed, and without an auxiliary key the second query is empty.
    const struct {
        const char *tabela, *chave, *auxiliar, *descricao;
        C escritas, esperadas;
    } casos[] = {
        {"Frente", "idFrente", "Valor", "Nome", {},
         {"select [Nome] as [Nome],[Valor] as [Valor previsto],[idFrente] as [idFrente] from [Frente] order by [Nome]",
          "select [Valor] as [Valor previsto],[Nome] as [Nome],[idFrente] as [idFrente] from [Frente] order by [Valor]"}},
        {"Frente", "idFrente", "", "Nome", {},
         {"select [Nome] as [Nome],[idFrente] as [idFrente] from [Frente] order by [Nome]", ""}},
        {"Frente", " idFrente ", "", "", {}, {"select [idFrente] as [idFrente] from [Frente] order by [idFrente]", ""}},
        {"Frente", "idFrente", "Valor", "", {},
         {"select [idFrente] as [idFrente] from [Frente] order by [idFrente]",
          "select [Valor] as [Valor previsto],[idFrente] as [idFrente] from [Frente] order by [Valor]"}},
        // A query written by hand is never replaced.
        {"Frente", "idFrente", "Valor", "", {"select 1", ""},
         {"select 1", "select [Valor] as [Valor previsto],[idFrente] as [idFrente] from [Frente] order by [Valor]"}},
        {"Frente", "idFrente", "Valor", "Nome", {"select 1", "select 2"}, {"select 1", "select 2"}},
        // Without a table and a key there is nothing to query.
        {"", "idFrente", "Valor", "Nome", {}, {}},
        {"Frente", "", "Valor", "Nome", {}, {}},
    };
    for (const auto &c : casos) {
        const C r = MontarConsultasDeLookup(QString::fromUtf8(c.tabela), QString::fromUtf8(c.chave), QString::fromUtf8(c.auxiliar),
                                            QString::fromUtf8(c.descricao), c.escritas);
        EXPECT_EQ(r.Principal, c.esperadas.Principal) << c.tabela << '/' << c.chave << '/' << c.auxiliar << '/' << c.descricao;
        EXPECT_EQ(r.Auxiliar, c.esperadas.Auxiliar) << c.tabela << '/' << c.chave << '/' << c.auxiliar << '/' << c.descricao;
        // What is made runs on the engine as it stands.
        for (const QString &sql : {r.Principal, r.Auxiliar})
            if (sql.startsWith(QLatin1String("select [")))
                EXPECT_NO_THROW(testes_custom::Comando(sql)->open()) << sql.toStdString();
    }
    // A legend is only an alias: its closing bracket doubled; a column name must be plain.
    Executar(QStringLiteral("update CampoAgr set Titulo='Nome [curto]' where Tabela='Frente' and Nome='Nome'"));
    // The legend "Nome [curto]" becomes [Nome [curto]]]: the first two closing brackets stand for
    // the one in the legend, the third ends the alias. An opening bracket needs no doubling.
    const C r = MontarConsultasDeLookup(QStringLiteral("Frente"), QStringLiteral("idFrente"), {}, QStringLiteral("Nome"), {});
    EXPECT_EQ(r.Principal, QStringLiteral("select [Nome] as [Nome [curto]]],[idFrente] as [idFrente] from [Frente] order by [Nome]"));
    EXPECT_NO_THROW(testes_custom::Comando(r.Principal)->open());
    // This key isn't a plain column name, as it contains a closing bracket and more text, so
    // building the query must fail with an error. The test only asks that there is a message, not
    // for its wording.
    EXPECT_NE(MensagemDe([] {
                  MontarConsultasDeLookup(QStringLiteral("Frente"), QStringLiteral("idFrente]) from X; --"), {}, {}, {});
              }),
              QString());
}

TEST_F(EdicaoDoCampo, RelacaoComChaveAuxiliarEDescricaoGravaSuasConsultas)
{
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("EtapaExemplo"), QString(), 10);
    janela.edtDescricao->setText(QStringLiteral("Frente da etapa"));
    EXPECT_FALSE(janela.edtChaveEstrangeira->isEnabled()) << "no related table yet";
    janela.DefinirTipo(u'I');
    janela.edtTabelaRelacionada->setCurrentText(QStringLiteral("Frente"));
    // Choosing the related table fills the three field boxes. Item 0 comes before the fields, so
    // the key is looked for at index 1.
    ASSERT_GE(janela.edtChaveEstrangeira->count(), 2);
    EXPECT_EQ(janela.edtChaveEstrangeira->itemText(1), QStringLiteral("idFrente")) << "the key first";
    EXPECT_GE(janela.edtDescEstrangeira->findText(QStringLiteral("Nome")), 0);
    EXPECT_TRUE(janela.edtChaveAuxiliar->isEnabled());
    janela.edtChaveEstrangeira->setCurrentText(QStringLiteral("idFrente"));
    janela.edtDescEstrangeira->setCurrentText(QStringLiteral("Nome"));
    // Key and description are chosen before turning to the queries' page, because the main query
    // expected there is made from both. The auxiliary query is still empty, as no auxiliary key
    // has been chosen.
    janela.pgcRelacionamento->setCurrentIndex(1);
    EXPECT_EQ(janela.edtLookupQuery->toPlainText(),
              QStringLiteral("select [Nome] as [Nome],[idFrente] as [idFrente] from [Frente] order by [Nome]"));
    EXPECT_EQ(janela.edtLookupQueryAuxiliar->toPlainText(), QString());
    // The auxiliary key typed afterwards: its query is made on OK, the main one kept.
    janela.edtChaveAuxiliar->setCurrentText(QStringLiteral("Valor"));
    // By now the main query has a text, so it counts as written and stays as it is: it doesn't
    // gain the [Valor] column that a query made afresh with an auxiliary key would have. Only the
    // empty auxiliary query is filled in.
    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    auto q = testes_custom::Comando(QStringLiteral("select * from CampoAgr where Tabela='EtapaExemplo' and Nome='FrenteDaEtapa'"));
    q->open();
    // The fields are read from the current row, so the test must not go on without one. The same
    // open row is compared with the reopened window at the end.
    ASSERT_FALSE(q->isEmpty());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ChaveEstrangeira")).asString(), QStringLiteral("idFrente"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("ChaveAuxiliar")).asString(), QStringLiteral("Valor"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("DescEstrangeira")).asString(), QStringLiteral("Nome"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("LookupQuery")).asString(),
              QStringLiteral("select [Nome] as [Nome],[idFrente] as [idFrente] from [Frente] order by [Nome]"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("LookupQueryAuxiliar")).asString(),
              QStringLiteral("select [Valor] as [Valor previsto],[Nome] as [Nome],[idFrente] as [idFrente] from [Frente] order by [Valor]"));

    // Opened again, the relation is as stored.
    TEdicaoCampoAgr edicao(nullptr, QStringLiteral("EtapaExemplo"), QStringLiteral("FrenteDaEtapa"), 0);
    EXPECT_EQ(edicao.edtTabelaRelacionada->currentText(), QStringLiteral("Frente"));
    EXPECT_EQ(edicao.edtChaveAuxiliar->currentText(), QStringLiteral("Valor"));
    EXPECT_EQ(edicao.edtDescEstrangeira->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(edicao.edtLookupQuery->toPlainText(), q->fieldByName(QStringLiteral("LookupQuery")).asString());
}

TEST_F(EdicaoDoCampo, ValoresAssumidosTiramARelacaoEODicionarioFixaOTipo)
{
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QString(), 10);
    janela.edtDescricao->setText(QStringLiteral("Situação"));
    // Leaves the first page on purpose, so that the check for index 0 below shows that the editor
    // itself went back to it.
    janela.pgcRelacionamento->setCurrentIndex(2);
    // The click on the button opens the list editor as a modal window; this function fills it in
    // and accepts it with 1.
    ui::ScopedModalRunner executor([](QWidget *w) {
        auto *lista = qobject_cast<TEdicaoLista *>(w);
        if (!lista)
            return 0;
        EXPECT_EQ(lista->grdSerie->horizontalHeaderItem(0)->text(), QStringLiteral("Valores assumidos"));
        // The rows must exist before the items are set, because QTableWidget doesn't take an item
        // outside its range. The table owns the items passed to it.
        lista->grdSerie->setRowCount(2);
        lista->grdSerie->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Aberta")));
        lista->grdSerie->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Em obra")));
        return 1;
    });
    janela.btnValoresAssumidos->click();
    // The list is kept as comma text: a value with a space is quoted, so "Em obra" isn't split in
    // two when read back.
    EXPECT_EQ(janela.edtValoresAssumidos->text(), QStringLiteral("Aberta,\"Em obra\""));
    EXPECT_EQ(janela.edtValoresAssumidos->toolTip(), janela.edtValoresAssumidos->text());
    EXPECT_FALSE(janela.pgcRelacionamento->isEnabled()) << "a field with a list has no relation";
    EXPECT_EQ(janela.pgcRelacionamento->currentIndex(), 0);
    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    // The name drops the accents of the description: "Situação" gives "Situacao".
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Nome='Situacao' and ValoresAssumidos='Aberta,\"Em obra\"'")), 1);

    // A dictionary field's type, list and relation are the dictionary's.
    QString campo;
    // Any field known to the dictionary will do here, whatever its type or size, unlike the search
    // for a character field in the widening test.
    for (const QString &c : TLibCamposAgregados::MontarListaDeNomesDeCampo(QStringLiteral("COR")))
        if (ObterInfoCampo(c, QStringLiteral("COR"))) {
            campo = c;
            break;
        }
    ASSERT_FALSE(campo.isEmpty());
    TEdicaoCampoAgr dicionario(nullptr, QStringLiteral("COR"), campo, 0);
    EXPECT_FALSE(dicionario.cbxTipo->isEnabled());
    EXPECT_FALSE(dicionario.btnValoresAssumidos->isEnabled());
    EXPECT_FALSE(dicionario.edtTabelaRelacionada->isEnabled());
    EXPECT_FALSE(dicionario.edtChaveEstrangeira->isEnabled());
    // The mask stays open to change even though the type is fixed.
    EXPECT_TRUE(dicionario.edtMascara->isEnabled());
}

TEST(EdicaoDeLista, LinhasDaListaEDeVolta)
{
    // A space separates as a comma does unless the value is quoted, so "a,b c" has three lines.
    EXPECT_EQ(LinhasDaLista(QStringLiteral("a,b c")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(LinhasDaLista(QString()), QStringList());
    const struct {
        QStringList linhas;
        const char *lista;
    } casos[] = {{{"a", "b c"}, "a,\"b c\""}, {{"", "x", ""}, ",x"}, {{"a", "", "b"}, "a,b"}, {{"diz \"oi\""}, "\"diz \"\"oi\"\"\""}};
    // Goes through the text and back. Blank lines are dropped except a first one, so {"", "x", ""}
    // is written as ",x". Inner quotes are doubled, and the value is then quoted as a whole.
    for (const auto &c : casos) {
        EXPECT_EQ(ListaDasLinhas(c.linhas), QString::fromUtf8(c.lista)) << c.lista;
        // Builds the lines expected after the round trip by the same rule: the first line is kept
        // even when blank, later blanks are left out.
        QStringList semVazias;
        for (qsizetype i = 0; i < c.linhas.size(); ++i)
            if (i == 0 || !c.linhas.at(i).isEmpty())
                semVazias << c.linhas.at(i);
        // The conditional is for a list reduced to one blank line: the expected result is then no
        // lines at all, as for the empty text above.
        EXPECT_EQ(LinhasDaLista(ListaDasLinhas(c.linhas)), semVazias.size() == 1 && semVazias[0].isEmpty() ? QStringList() : semVazias)
            << c.lista;
    }

    TEdicaoLista janela(nullptr, QStringLiteral("b,C,a"), {}, QStringLiteral("Itens"));
    ASSERT_EQ(janela.grdSerie->rowCount(), 3);
    // Emits the header's signal directly, so the window needn't be shown or clicked. Each emission
    // sorts again in the other direction, and `Lista` returns the rows in the order of the grid. A
    // comparison by character code would have put C before a and b.
    janela.grdSerie->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(janela.Lista(), QStringLiteral("a,b,C")) << "ascending, without regard to case";
    janela.grdSerie->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(janela.Lista(), QStringLiteral("C,b,a"));
    janela.grdSerie->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(janela.Lista(), QStringLiteral("a,b,C"));
}

}
