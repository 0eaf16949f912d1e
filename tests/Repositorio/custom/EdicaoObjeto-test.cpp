// The entities window: an entity as a tree of fields, item tables and bound procedures, loaded
// when its root opens; procedures made under free names, bound fields, activation, debugging,
// copies, renames and deletions, and the administrator's right at every step.
#include "Repositorio/custom/EdicaoObjeto.h"
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/custom/EdicaoTabagr.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "JanelasDeTeste.h"

#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QProcess>
#include <functional>
#include <iostream>
#include <string>

namespace {

using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// "Definir índices" answered with `linhas`.
void DefinirIndices(TEdicaoTabagr &dialogo, const QString &linhas)
{
    // Answers the memo that the label opens. Other widgets get 0, so a dialog this helper does not
    // know is treated as cancelled. The callers reach this from inside their own runner, while the
    // table dialog is already up, so two runners are alive at once.
    ui::ScopedModalRunner memo([&](QWidget *w) {
        auto *m = qobject_cast<TMemoEdit *>(w);
        if (!m)
            return 0;
        // The text goes in before Ok is returned, because the click handler takes the lines from
        // the memo once it closes.
        m->edt->setPlainText(linhas);
        return int(ui::ModalResult::Ok);
    });
    // The click must happen while `memo` is in scope. After this function returns, the memo would
    // meet whatever runner the caller installed, which answers it with 0.
    dialogo.lblIndicesClick();
}

// Checks the plain functions behind the tree, with no window or connection, so a wrong icon or
// rule shows here before it shows as a wrong node in the window tests.
TEST(ProcedimentosDaEntidade, IconesRegrasNomesEDicas)
{
    // Status is weighed first, then debugging, and language only for an active routine being
    // debugged: 43 for SQL, 42 for Pascal. Active without debugging is 54, inactive with debugging
    // 55, inactive without it 39. An empty status counts as inactive, as a fresh routine whose
    // columns are null. The window tests below compare nodes with these same numbers.
    const struct {
        const char *linguagem, *status, *depuracao;
        int icone;
    } icones[] = {{"SQL", "Ativo", "Sim", 43},   {"Pascal", "Ativo", "Sim", 42}, {"SQL", "Ativo", "Não", 54},
                  {"SQL", "Inativo", "Sim", 55}, {"SQL", "Inativo", "Não", 39},  {"Pascal", "", "", 39}};
    for (const auto &c : icones)
        EXPECT_EQ(IconeDoProcedimento(QString::fromUtf8(c.linguagem), QString::fromUtf8(c.status), QString::fromUtf8(c.depuracao)),
                  c.icone)
            << c.linguagem << c.status << c.depuracao;
    // Parameter icons depend on the kind alone. 35 and 34 are the pair that "Retornar valor
    // calculado" switches between in the window.
    EXPECT_EQ(IconeDoParametro(QStringLiteral("Entrada")), 35);
    EXPECT_EQ(IconeDoParametro(QStringLiteral("Saída")), 34);
    EXPECT_EQ(IconeDoParametro(QStringLiteral("Chamada")), 46);
    EXPECT_EQ(IconeDoTipoDeProcedimento(QStringLiteral("Gatilho")), 44);

    // SQL takes parameters for calculations and validations, Pascal only for calculations. The
    // drag test and the "Usar como parâmetro" submenu rest on the same rule.
    const struct {
        const char *linguagem, *tipo;
        bool aceita;
    } aceitam[] = {{"SQL", "Cálculo", true},        {"SQL", "Validação", true},     {"SQL", "Propagação", false},
                   {"SQL", "Gatilho", false},       {"Pascal", "Cálculo", true},    {"Pascal", "Validação", false},
                   {"Pascal", "Propagação", false}};
    for (const auto &c : aceitam)
        EXPECT_EQ(ProcedimentoAceitaParametro(QString::fromUtf8(c.linguagem), QString::fromUtf8(c.tipo)), c.aceita)
            << c.linguagem << c.tipo;
    // The letter is the field's type, as in the "N" of a numeric field. These six may be bound to
    // a procedure and the three below may not.
    for (QChar letra : QStringLiteral("CNIDSA"))
        EXPECT_TRUE(CampoPodeSerParametro(letra)) << letra.toLatin1();
    for (QChar letra : QStringLiteral("TBR"))
        EXPECT_FALSE(CampoPodeSerParametro(letra)) << letra.toLatin1();

    // Accents are dropped and the parts joined by "Em": "Cálculo" and "Veículo" give
    // "CalculoEmVeiculo". With no table there is nothing to build from, so the name is a prompt in
    // angle brackets instead.
    EXPECT_EQ(NomeInicialDoProcedimento(QStringLiteral("Cálculo"), QStringLiteral("Veículo")), QStringLiteral("CalculoEmVeiculo"));
    EXPECT_EQ(NomeInicialDoProcedimento(QStringLiteral("Gatilho"), QString()), QStringLiteral("<Informar nome do Gatilho>"));

    // Size and decimals follow the type letter when there are any: N with 15 and 2 reads "N 15,2",
    // while a date with 0 and 0 reads just "D". A field without a title falls back to its name,
    // whereas a table without one says so in words.
    EXPECT_EQ(DicaDoCampo(QStringLiteral("Valor"), QStringLiteral("Vlr"), u'N', 15, 2), QStringLiteral("Valor\r\nN 15,2"));
    EXPECT_EQ(DicaDoCampo(QString(), QStringLiteral("Emissao"), u'D', 0, 0), QStringLiteral("Emissao\r\nD"));
    EXPECT_EQ(DicaDaTabela(QString(), QStringLiteral("idX"), QString()),
              QStringLiteral("Tabela não tem título definido\r\nCampo chave: idX"));
    EXPECT_EQ(DicaDaTabela(QStringLiteral("Etapas"), QStringLiteral("idEtapa"), QStringLiteral("fkFrente")),
              QStringLiteral("Etapas\r\nCampo chave: idEtapa\r\nCampo de vínculo: fkFrente"));
}

// Common ground for the window tests: a connected data module, the sample tables around Frente,
// and helpers that write rows behind the window's back, walk the tree by text and read a node's
// popup.
class JanelaDeEntidades : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base class comes first, since the sample tables are made through the connection it
        // opens.
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        testes_custom::CriarTabelasDaFrente();
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the data module it works on. A test
        // that opened no window deletes a null pointer, which does nothing.
        delete janela;
        ModuloConectado::TearDown();
    }

    // Inserts a routine row directly, without the name check or generated source of the window's
    // own command, so a test can start from a given state. An empty status or debugging flag is
    // stored as null, which Estado shows as "-".
    static int Procedimento(const QString &nome, const QString &linguagem, const QString &tipo, const QString &tabela,
                            const QString &status = {}, const QString &depuracao = {})
    {
        Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Tabela, Status, Depuracao) "
                                "values (:Nome, :Linguagem, :Tipo, :Tabela, :Status, :Depuracao)"),
                 {{QStringLiteral("Nome"), nome},
                  {QStringLiteral("Linguagem"), linguagem},
                  {QStringLiteral("Tipo"), tipo},
                  {QStringLiteral("Tabela"), tabela},
                  {QStringLiteral("Status"), status.isEmpty() ? QVariant() : QVariant(status)},
                  {QStringLiteral("Depuracao"), depuracao.isEmpty() ? QVariant() : QVariant(depuracao)}});
        // The newest row has the highest id, so this is the id just inserted as long as nobody
        // else inserts in between.
        return Numero(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    }
    static QString Estado(int id)
    {
        auto q = testes_custom::Comando(QStringLiteral("select Status, Depuracao from PrgAgr where idPrgAgr=%1").arg(id));
        q->open();
        // A null is kept apart from an empty string. The lambda is called only after the empty
        // check below, because a result without rows has no field to read.
        auto t = [&](int i) { return q->field(i).isNull() ? QStringLiteral("-") : q->field(i).asString(); };
        return q->isEmpty() ? QStringLiteral("<none>") : t(0) + u'/' + t(1);
    }

    // Opens the window on one entity and loads it. It overwrites `janela` without deleting an
    // earlier window, so a test calls it once.
    TEdicaoObjeto &Abrir(const QString &entidade = QStringLiteral("Frente"))
    {
        janela = new TEdicaoObjeto(nullptr);
        janela->Iniciar();
        janela->edtNome->setCurrentText(entidade);
        // Choosing the name only labels the root. It is this expansion that loads the entity and
        // builds the nodes, so the order of these two steps matters.
        janela->Raiz()->setExpanded(true);
        return *janela;
    }
    // A node by the texts of its path from the root's children.
    QTreeWidgetItem *No(const QString &caminho) const
    {
        // The walk starts at the root, and an empty path returns the root itself. Steps are split
        // at "/", so a parameter such as "Frente.Valor" is a single step.
        QTreeWidgetItem *no = janela->Raiz();
        for (const QString &parte : caminho.split(u'/', Qt::SkipEmptyParts)) {
            QTreeWidgetItem *achado = nullptr;
            // Compares the text exactly, accents and case included, and stops at the first match.
            for (int i = 0; i < no->childCount() && !achado; ++i)
                if (no->child(i)->text(0) == parte)
                    achado = no->child(i);
            // A missing step gives null rather than the last node found, so a test can check that
            // a branch does not exist, as it does for "Procedimentos" on a table without routines.
            if (!achado)
                return nullptr;
            no = achado;
        }
        return no;
    }
    // Texts of the direct children in tree order. A null node yields an empty list, so a wrong
    // path fails the comparison instead of crashing the test.
    static QStringList Filhos(QTreeWidgetItem *no)
    {
        QStringList nomes;
        for (int i = 0; no && i < no->childCount(); ++i)
            nomes << no->child(i)->text(0);
        return nomes;
    }
    // The entries the user would see for a node, in order. Disabled entries are listed too, since
    // only visibility is asked. Some tests drop the result and call this just because preparing
    // the popup fills the submenu and sets which actions are enabled.
    QStringList Menu(QTreeWidgetItem *no) const
    {
        // The popup is prepared for the current node, so the node has to be chosen first.
        janela->tvObjTabela->setCurrentItem(no);
        janela->ppmObjTabelaPopup();
        QStringList entradas;
        for (QAction *a : janela->ppmObjTabela->actions())
            if (a->isVisible())
                entradas << a->text();
        return entradas;
    }

    // Made by Abrir or by the test itself, without a parent widget; TearDown deletes it.
    TEdicaoObjeto *janela = nullptr;
};

// Follows the window through its states: name chosen, root expanded, collapsed and expanded again,
// name cleared. In between it checks the whole tree, with its keys, icons, qualifiers and hints.
TEST_F(JanelaDeEntidades, EscolherNaoCarregaEAbrirMontaAArvoreUmaVez)
{
    const int calculo = Procedimento(QStringLiteral("SomaFrente"), QStringLiteral("SQL"), QStringLiteral("Cálculo"),
                                     QStringLiteral("Frente"), QStringLiteral("Ativo"), QStringLiteral("Não"));
    // The Pascal validation is inserted before the SQL one, yet the tree must list SQL first: the
    // language groups do not follow the order of the rows.
    Procedimento(QStringLiteral("ConfereFrente"), QStringLiteral("Pascal"), QStringLiteral("Validação"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("ConfereSQL"), QStringLiteral("SQL"), QStringLiteral("Validação"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("DeOutra"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), QStringLiteral("EtapaExemplo"));
    // The parameters go in as Frente.Valor, EtapaExemplo.Descricao, Frente.Nome, while the tree is
    // expected to show them sorted by table and field. The single arg() fills the three places,
    // because QString replaces every occurrence of the same marker.
    Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (%1, 'Frente', 'Valor', 'Saída'), "
                            "(%1, 'EtapaExemplo', 'Descricao', 'Entrada'), (%1, 'Frente', 'Nome', 'Entrada')")
                 .arg(calculo));

    // Built by hand instead of through Abrir, which would expand the root and hide the state
    // between choosing and loading.
    janela = new TEdicaoObjeto(nullptr);
    janela->Iniciar();
    EXPECT_TRUE(janela->edtNome->findText(QStringLiteral("Frente")) >= 0);
    EXPECT_LT(janela->edtNome->findText(QStringLiteral("EtapaExemplo")), 0) << "item tables are reached through their master";
    janela->edtNome->setCurrentText(QStringLiteral("Frente"));
    EXPECT_EQ(janela->edtTitulo->text(), QStringLiteral("Frentes"));
    EXPECT_EQ(janela->Raiz()->text(0), QStringLiteral("Frente"));
    EXPECT_EQ(janela->Raiz()->childCount(), 0) << "chosen, not loaded";
    // The root has no children yet, and without this policy Qt would draw no arrow, leaving the
    // user nothing to click to load the entity.
    EXPECT_EQ(janela->Raiz()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_FALSE(janela->Entidade());

    janela->Raiz()->setExpanded(true);
    ASSERT_TRUE(janela->Entidade());
    EXPECT_EQ(Filhos(janela->Raiz()), (QStringList{"Campos", "Itens", "Procedimentos"}));
    EXPECT_EQ(Filhos(No("Campos")), (QStringList{"Nome", "Valor"})) << "the key is no field of the tree";
    EXPECT_EQ(Filhos(No("Itens")), (QStringList{"EtapaExemplo", "Endereco"}));
    EXPECT_EQ(Filhos(No("Itens/EtapaExemplo/Campos")), QStringList{"Descricao"}) << "nor the link to the master";
    // A routine hangs under the table in its own Tabela column: DeOutra belongs to EtapaExemplo,
    // so it appears below that item and not among Frente's procedures.
    EXPECT_EQ(Filhos(No("Itens/EtapaExemplo/Procedimentos/Cálculo/SQL")), QStringList{"DeOutra"});
    EXPECT_EQ(Filhos(No("Procedimentos")), (QStringList{"Cálculo", "Validação"}));
    EXPECT_EQ(Filhos(No("Procedimentos/Validação")), (QStringList{"SQL", "Pascal"}));
    // A procedure of the master may take fields of an item table, which is why parameters are
    // shown with their table in front.
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/SQL/SomaFrente")),
              (QStringList{"EtapaExemplo.Descricao", "Frente.Nome", "Frente.Valor"}));
    QTreeWidgetItem *soma = No("Procedimentos/Cálculo/SQL/SomaFrente");
    // The key names the kind of row and its id, or table and field. Handlers can tell nodes apart
    // by it, whatever text is displayed.
    EXPECT_EQ(TEdicaoObjeto::ChaveDoNo(soma), QStringLiteral("PrgAgr=") + QString::number(calculo));
    // The row is "Ativo" with debugging "Não", hence 54. The parameter below is "Saída", hence 34.
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(soma), 54);
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(No("Procedimentos/Cálculo/SQL/SomaFrente/Frente.Valor")), 34);
    // The number comes from the table's customization row; a dictionary table without such a row
    // has 0 here, as the COR test shows.
    EXPECT_EQ(TEdicaoObjeto::ChaveDoNo(janela->Raiz()), QStringLiteral("Tabela=1"));
    EXPECT_EQ(TEdicaoObjeto::ChaveDoNo(No("Campos/Valor")), QStringLiteral("Campo=Frente.Valor"));
    EXPECT_EQ(TEdicaoObjeto::QualificadorDoNo(No("Campos/Valor")), QStringLiteral("N"));
    EXPECT_EQ(janela->MontarDica(No("Campos/Valor")), QStringLiteral("Valor previsto\r\nN 15,2"));
    EXPECT_EQ(janela->MontarDica(No("Itens/EtapaExemplo")), QStringLiteral("Etapas\r\nCampo chave: idEtapaExemplo\r\nCampo de vínculo: fkFrente"));

    // The object's address is kept to compare later. A reload would replace the entity, and
    // anything still pointing into the old one would dangle.
    TObjTabela *aberta = janela->Entidade();
    janela->Raiz()->setExpanded(false);
    janela->Raiz()->setExpanded(true);
    EXPECT_EQ(janela->Entidade(), aberta) << "expanding again does not reload";

    // Clearing the name has to drop the loaded entity as well as the title, or commands would go
    // on acting on an entity no longer shown.
    janela->edtNome->setCurrentText(QString());
    EXPECT_FALSE(janela->Entidade());
    EXPECT_EQ(janela->edtTitulo->text(), QString());
}

// Goes through each kind of node and compares its popup entries, with one active SQL calculation
// that has an output parameter and one trigger that was never activated.
TEST_F(JanelaDeEntidades, OMenuSegueONo)
{
    const int calc = Procedimento(QStringLiteral("Soma"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), QStringLiteral("Frente"),
                                  QStringLiteral("Ativo"), QStringLiteral("Sim"));
    Procedimento(QStringLiteral("Gat"), QStringLiteral("SQL"), QStringLiteral("Gatilho"), QStringLiteral("Frente"));
    Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (%1, 'Frente', 'Valor', 'Saída')").arg(calc));
    Abrir();
    // In this window the entity runs nothing: an SQL routine SQLite cannot hold is only told.
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(Menu(janela->Raiz()), (QStringList{"Editar", "Copiar nome", "Copiar hint", "Novo procedimento", "Nova tabela item"}));
    // The captions tell what the click will do, not the present state: an active routine being
    // debugged offers "Desativar" and "Não usar para depuração". The trigger with a null status
    // offers "Ativar" and no debugging entry.
    EXPECT_EQ(Menu(No("Procedimentos/Cálculo/SQL/Soma")),
              (QStringList{"Editar", "Copiar nome", "Duplicar", "Desativar", "Não usar para depuração", "Excluir"}));
    EXPECT_EQ(Menu(No("Procedimentos/Gatilho/SQL/Gat")), (QStringList{"Editar", "Copiar nome", "Duplicar", "Ativar", "Excluir"}));
    EXPECT_EQ(Menu(No("Procedimentos/Cálculo/SQL/Soma/Frente.Valor")),
              (QStringList{"Copiar nome", "Retornar valor calculado", "Excluir"}));
    // Checked because the parameter was stored as "Saída"; an "Entrada" parameter would leave it
    // unchecked.
    EXPECT_TRUE(janela->ipmRetornarValorCalculado->isChecked());
    EXPECT_EQ(Menu(No("Campos/Nome")), (QStringList{"Editar", "Copiar nome", "Copiar hint", "Usar como parâmetro"}));
    // Two procedures exist but only the calculation is offered, since a trigger takes no
    // parameters. The entry's text gives table, kind, language and name.
    ASSERT_EQ(janela->ipmUsarComoParametro->actions().size(), 1);
    EXPECT_EQ(janela->ipmUsarComoParametro->actions()[0]->text(), QStringLiteral("Frente/Cálculo/SQL/Soma"));
    EXPECT_TRUE(janela->ipmUsarComoParametro->actions()[0]->isEnabled());
    // Called for its effect: the submenu is built again for this field, so the action read below
    // is a new state and not the one seen for Nome.
    Menu(No("Campos/Valor"));
    EXPECT_FALSE(janela->ipmUsarComoParametro->actions()[0]->isEnabled()) << "already bound";
    // Group nodes stand for no row, so no entry is visible on them.
    EXPECT_EQ(Menu(No("Campos")), QStringList{});
    EXPECT_EQ(Menu(No("Procedimentos")), QStringList{});
}

TEST_F(JanelaDeEntidades, NovoProcedimentoNasceSobNomeLivreEEmEdicao)
{
    Abrir();
    // The group does not exist while the table has no procedure. It has to be made along with the
    // first one.
    EXPECT_EQ(No("Procedimentos"), nullptr);
    // The current node says which table receives the procedure; here the root, further down an
    // item table.
    janela->tvObjTabela->setCurrentItem(janela->Raiz());
    janela->NovoProcedimento(QStringLiteral("SQL"), QStringLiteral("Gatilho"));
    QTreeWidgetItem *gatilho = No("Procedimentos/Gatilho/SQL/GatilhoEmFrente");
    ASSERT_NE(gatilho, nullptr);
    EXPECT_EQ(janela->tvObjTabela->currentItem(), gatilho);
    // An item view puts its editor inside the viewport, so a line edit found there means that
    // editing is open.
    EXPECT_NE(janela->tvObjTabela->viewport()->findChild<QLineEdit *>(), nullptr) << "its name edited at once";
    // A new procedure is neither active nor marked for debugging: both columns stay null until the
    // user activates it. Its generated source already carries the chosen name.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='GatilhoEmFrente' and Tabela='Frente' and "
                                    "Linguagem='SQL' and Tipo='Gatilho' and Status is null and Depuracao is null and Fonte like '%GatilhoEmFrente%'")),
              1);

    // Two calculations on one table: the second takes the first free name, never the same.
    for (int i = 0; i < 2; ++i) {
        // The previous call left the new procedure as the current node, so the root is chosen
        // again before each one.
        janela->tvObjTabela->setCurrentItem(janela->Raiz());
        janela->NovoProcedimento(QStringLiteral("SQL"), QStringLiteral("Cálculo"));
    }
    // The trigger was made first and is still listed second, so a new group is put in its place
    // and not just appended.
    EXPECT_EQ(Filhos(No("Procedimentos")), (QStringList{"Cálculo", "Gatilho"}));
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/SQL")), (QStringList{"CalculoEmFrente", "CalculoEmFrente2"}));
    janela->tvObjTabela->setCurrentItem(No("Itens/EtapaExemplo"));
    janela->NovoProcedimento(QStringLiteral("Pascal"), QStringLiteral("Cálculo"));
    EXPECT_NE(No("Itens/EtapaExemplo/Procedimentos/Cálculo/Pascal/CalculoEmEtapaExemplo"), nullptr);
    janela->tvObjTabela->setCurrentItem(janela->Raiz());
    // Pascal has no triggers. The command refuses the pair itself, so calling it without going
    // through the menu does not help.
    EXPECT_EQ(MensagemDe([&] { janela->NovoProcedimento(QStringLiteral("Pascal"), QStringLiteral("Gatilho")); }),
              QStringLiteral("Não há procedimento 'Gatilho' em Pascal"));
}

// Binds fields to procedures by the three ways there are here, a drop, a direct call and the
// popup, then switches a parameter's kind and removes it.
TEST_F(JanelaDeEntidades, CamposSoltosViramParametros)
{
    const int soma = Procedimento(QStringLiteral("Soma"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("Propaga"), QStringLiteral("SQL"), QStringLiteral("Propagação"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("ValidaPas"), QStringLiteral("Pascal"), QStringLiteral("Validação"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("CalcPas"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    Abrir();
    QTreeWidgetItem *valor = No("Campos/Valor");
    // The first four follow the language and kind rule checked in the first test. The last two are
    // not procedures at all: a field and a language group are no place to drop on.
    const struct {
        const char *alvo;
        bool aceita;
    } casos[] = {{"Procedimentos/Cálculo/SQL/Soma", true},         {"Procedimentos/Cálculo/Pascal/CalcPas", true},
                 {"Procedimentos/Propagação/SQL/Propaga", false}, {"Procedimentos/Validação/Pascal/ValidaPas", false},
                 {"Campos/Nome", false},                          {"Procedimentos/Cálculo/SQL", false}};
    for (const auto &c : casos)
        EXPECT_EQ(janela->PodeSoltar(valor, No(QString::fromUtf8(c.alvo))), c.aceita) << c.alvo;
    // What is dragged must be a field. The target would accept one, so the refusal comes from the
    // source.
    EXPECT_FALSE(janela->PodeSoltar(No("Procedimentos/Cálculo/SQL/Soma"), No("Procedimentos/Cálculo/Pascal/CalcPas")));

    // Dropping stores the row and adds the node in one step. A parameter starts as "Entrada";
    // returning a value is a separate choice.
    janela->Soltar(valor, No("Procedimentos/Cálculo/SQL/Soma"));
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/SQL/Soma")), QStringList{"Frente.Valor"});
    EXPECT_FALSE(janela->PodeSoltar(valor, No("Procedimentos/Cálculo/SQL/Soma"))) << "bound already";
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgrPar where fkPrgAgr=%1 and Tabela='Frente' and Campo='Valor' "
                                    "and Tipo='Entrada'").arg(soma)),
              1);
    // Skips PodeSoltar and calls the function that stores the row, to show that it refuses a
    // duplicate by itself. The drop rule alone would not cover other callers.
    EXPECT_EQ(MensagemDe([&] {
                  AdicionarParametroAoProcedimento(soma, QStringLiteral("Frente"), QStringLiteral("Valor"), u'N', ModuloDados->Empresa);
              }),
              QStringLiteral("O campo 'Frente.Valor' já é parâmetro do procedimento 'Soma'"));

    // Through the field's popup, to a procedure of an item table's field.
    Menu(No("Itens/EtapaExemplo/Campos/Descricao"));
    // Of the four procedures only Soma and CalcPas take parameters, hence two entries. The first
    // is Soma, as the tree shows after the trigger.
    ASSERT_EQ(janela->ipmUsarComoParametro->actions().size(), 2);
    janela->ipmUsarComoParametro->actions()[0]->trigger();
    // Bound second but listed first, because parameters are kept in order of table and field even
    // when added to an open tree.
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/SQL/Soma")), (QStringList{"EtapaExemplo.Descricao", "Frente.Valor"}));

    // Returning the calculated value, and back.
    QTreeWidgetItem *par = No("Procedimentos/Cálculo/SQL/Soma/Frente.Valor");
    // The toggle works on the current node, and so does the deletion below, which relies on this
    // choice still standing.
    janela->tvObjTabela->setCurrentItem(par);
    janela->ipmRetornarValorCalculadoClick();
    // The node's icon changes in place, without loading the entity again; `par` stays valid for
    // the second toggle.
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(par), 34);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgrPar where Campo='Valor' and Tipo='Saída'")), 1);
    janela->ipmRetornarValorCalculadoClick();
    EXPECT_EQ(TEdicaoObjeto::QualificadorDoNo(par), QStringLiteral("Entrada"));

    // A parameter goes without a question.
    presenter.shown.clear();
    // Compare with deleting a procedure in the next test, where a confirmation is asked first.
    janela->ipmExcluirClick();
    EXPECT_EQ(presenter.texts(), QStringList{});
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/SQL/Soma")), QStringList{"EtapaExemplo.Descricao"});
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgrPar where Campo='Valor'")), 0);
}

// Takes one Pascal calculation through its whole life and follows the state after every step: -/-,
// Ativo/Sim, Ativo/Não, Inativo/Não, then renamed, then gone.
TEST_F(JanelaDeEntidades, AtivarDepurarDuplicarRenomearEExcluir)
{
    const int calc = Procedimento(QStringLiteral("CalcPas"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    const int gat = Procedimento(QStringLiteral("Gat"), QStringLiteral("SQL"), QStringLiteral("Gatilho"), QStringLiteral("Frente"));
    Procedimento(QStringLiteral("Outro"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    Abrir();
    QTreeWidgetItem *no = No("Procedimentos/Cálculo/Pascal/CalcPas");
    janela->tvObjTabela->setCurrentItem(no);
    // First activation of a routine whose columns are null: it turns on debugging as well, so the
    // state becomes "Ativo/Sim" and the icon 42.
    janela->ipmAtivarClick();
    EXPECT_EQ(Estado(calc), QStringLiteral("Ativo/Sim"));
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(no), 42);
    // Turns off only the debugging flag. The routine stays active and its icon goes from 42 to 54.
    janela->ipmDepuracaoClick();
    EXPECT_EQ(Estado(calc), QStringLiteral("Ativo/Não"));
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(no), 54);

    // The active one keeps running; its copy is the one to debug.
    janela->ipmDuplicarClick();
    EXPECT_EQ(Estado(calc), QStringLiteral("Ativo/Não"));
    // The copy takes the first free name, the original's with 2 after it.
    QTreeWidgetItem *copia = No("Procedimentos/Cálculo/Pascal/CalcPas2");
    ASSERT_NE(copia, nullptr);
    // The copy is now the current node, so the original must be chosen again before the next
    // command, or the copy would be activated instead.
    EXPECT_EQ(janela->tvObjTabela->currentItem(), copia);
    EXPECT_EQ(Estado(TEdicaoObjeto::IdDoNo(copia)), QStringLiteral("Inativo/Sim"));

    janela->tvObjTabela->setCurrentItem(no);
    janela->ipmAtivarClick();
    // Deactivating touches the status alone. "Não" is kept from before, which gives icon 39 and
    // not 55.
    EXPECT_EQ(Estado(calc), QStringLiteral("Inativo/Não"));
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(no), 39);

    // A T-SQL trigger: SQLite refuses it, its row left as it was; PostgreSQL makes it.
    janela->tvObjTabela->setCurrentItem(No("Procedimentos/Gatilho/SQL/Gat"));
    // MensagemDe gives the text of the refusal, or an empty string when the command went through,
    // so one call serves both engines.
    const QString recusa = MensagemDe([&] { janela->ipmAtivarClick(); });
    // True when the tests run on PostgreSQL. There the trigger is created and the row marked;
    // otherwise both columns must remain null, since a row marked active without its trigger would
    // be a lie.
    if (NoPostgres()) {
        EXPECT_EQ(recusa, QString());
        EXPECT_EQ(Estado(gat), QStringLiteral("Ativo/Sim"));
    } else {
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("Este tipo de objeto não é aceito neste banco de dados"))) << recusa.toStdString();
        EXPECT_EQ(Estado(gat), QStringLiteral("-/-"));
    }

    // A rename takes only a free name.
    presenter.shown.clear();
    // Changing the item's text is what an in-place edit does, so it runs the real rename. "Outro"
    // belongs to another Pascal routine: the message is shown and the node gets its old text back,
    // keeping tree and row in step.
    no->setText(0, QStringLiteral("Outro"));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe objeto 'Pascal' com este nome")});
    EXPECT_EQ(no->text(0), QStringLiteral("CalcPas"));
    // The typed text is turned into an identifier, spaces out and words capitalized: "Soma do
    // frete" becomes "SomaDoFrete", in the node as well as in the row.
    no->setText(0, QStringLiteral("Soma do frete"));
    EXPECT_EQ(no->text(0), QStringLiteral("SomaDoFrete"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=%1 and Nome='SomaDoFrete'").arg(calc)), 1);

    // A procedure asks; No leaves it.
    presenter.shown.clear();
    // The answer is queued before the click, because the question is answered from this queue
    // while the command runs.
    presenter.answers << ui::ModalResult::No;
    janela->tvObjTabela->setCurrentItem(no);
    janela->ipmExcluirClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Você confirma a exclusão deste procedimento ?")});
    EXPECT_EQ(Estado(calc), QStringLiteral("Inativo/Não"));
    // The node is still current after the No, so the second click asks about the same procedure.
    presenter.answers << ui::ModalResult::Yes;
    janela->ipmExcluirClick();
    EXPECT_EQ(Estado(calc), QStringLiteral("<none>"));
    // The language group survives while it has other routines, and the copy stands after Outro:
    // these siblings are not sorted by name.
    EXPECT_EQ(Filhos(No("Procedimentos/Cálculo/Pascal")), (QStringList{"Outro", "CalcPas2"}));
}

TEST_F(JanelaDeEntidades, SoOAdministradorUsaAJanela)
{
    Procedimento(QStringLiteral("CalcPas"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    // Opened while the user is still the administrator. The right is lost afterwards, which shows
    // that each command checks it again and does not rely on the check made at opening.
    Abrir();
    // Kept to be put back at the end, as the name lives in the shared data module and not in the
    // window.
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    const QString recusa = QStringLiteral("Somente um administrador pode usar a customização de entidades");
    EXPECT_EQ(MensagemDe([] { AbrirEdicaoObjeto(); }), recusa);
    // A window built directly, without the function that opens it, meets the same refusal.
    EXPECT_EQ(MensagemDe([] { TEdicaoObjeto j(nullptr); j.Iniciar(); }), recusa);
    QTreeWidgetItem *no = No("Procedimentos/Cálculo/Pascal/CalcPas");
    janela->tvObjTabela->setCurrentItem(no);
    // The lambdas run later, in the loop, with the procedure as the current node. The name beside
    // each is printed on failure, to tell which command let the user through.
    const std::pair<const char *, std::function<void()>> comandos[] = {
        {"Excluir", [&] { janela->ipmExcluirClick(); }},
        {"Duplicar", [&] { janela->ipmDuplicarClick(); }},
        {"Ativar", [&] { janela->ipmAtivarClick(); }},
        {"Depuração", [&] { janela->ipmDepuracaoClick(); }},
        {"Editar", [&] { janela->ipmEditarClick(); }},
        {"Soltar", [&] { janela->Soltar(No("Campos/Nome"), no); }},
        {"Abrir", [&] { janela->AbrirEntidade(QStringLiteral("Frente")); }},
    };
    for (const auto &[nome, comando] : comandos)
        EXPECT_EQ(MensagemDe(comando), recusa) << nome;
    // Kept out of the table above because it needs another current node, the table that would
    // receive the procedure.
    janela->tvObjTabela->setCurrentItem(janela->Raiz());
    EXPECT_EQ(MensagemDe([&] { janela->NovoProcedimento(QStringLiteral("SQL"), QStringLiteral("Cálculo")); }), recusa);
    presenter.shown.clear();
    // A rename starts from the tree's change of text, so its refusal arrives as a shown message
    // and not as an exception to the caller. The old text must come back.
    no->setText(0, QStringLiteral("Outro"));
    EXPECT_EQ(presenter.texts(), QStringList{recusa});
    EXPECT_EQ(no->text(0), QStringLiteral("CalcPas"));
    ModuloDados->UsuarioOperador = operador;
    // The refusals must also have come before any write: still one row, neither copied nor
    // deleted, with both columns null.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr")), 1);
    EXPECT_EQ(Estado(Numero(QStringLiteral("select idPrgAgr from PrgAgr"))), QStringLiteral("-/-"));
}

TEST_F(JanelaDeEntidades, UmaTabelaDoDicionarioSemCamposAgregadosMostraOsSeus)
{
    // COR is in the data dictionary and has no customization row or aggregated fields, so the tree
    // has to take its fields from the dictionary.
    Abrir(QStringLiteral("COR"));
    ASSERT_TRUE(janela->Entidade());
    const QStringList campos = Filhos(No("Campos"));
    EXPECT_FALSE(campos.isEmpty());
    // Compared without case, since the dictionary's spelling of the key need not match that of the
    // tree.
    EXPECT_FALSE(campos.contains(TLibCamposAgregados::ObterCampoChave(QStringLiteral("COR")), Qt::CaseInsensitive)) << "nor its key";
    // 0 stands for a table without a row of its own in TabAgr. Loading it shows no message either.
    EXPECT_EQ(TEdicaoObjeto::ChaveDoNo(janela->Raiz()), QStringLiteral("Tabela=0"));
    EXPECT_EQ(presenter.texts(), QStringList{});
}

TEST_F(JanelaDeEntidades, NovaTabelaENovaTabelaItemFazemATabelaEAMostram)
{
    {
        // An empty name means a new table, and the third argument is the master it hangs from. The
        // block destroys this dialog before the window opens.
        TEdicaoTabagr dialogo(nullptr, QString(), QStringLiteral("Frente"));
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Nova tabela"));
        dialogo.edtNome->setText(QStringLiteral("COR"));
        presenter.shown.clear();
        // A refusal is shown and returned as false, so the caller can keep the dialog open for
        // correction. It is not thrown.
        EXPECT_FALSE(dialogo.Gravar());
        ASSERT_EQ(presenter.texts().size(), 1);
        EXPECT_TRUE(presenter.texts()[0].startsWith(QStringLiteral("A tabela 'COR' já existe no dicionário de dados")));
        EXPECT_EQ(dialogo.result(), 0) << "it stays open";
    }
    Abrir();
    janela->tvObjTabela->setCurrentItem(janela->Raiz());
    QStringList chaves;
    // Stands in for the user at the table dialog. It returns 1 only when Gravar stored the table,
    // so a refusal ends like a cancelled dialog.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *dialogo = qobject_cast<TEdicaoTabagr *>(w);
        if (!dialogo)
            return 0;
        dialogo->edtNome->setText(QStringLiteral("minha tabela"));
        // Read before saving: the keys are worked out while the name is typed. "minha tabela"
        // becomes MinhaTabela, its key idMinhaTabela, and the link to the master
        // idFrenteEmMinhaTabela.
        chaves << dialogo->edtChave->text() << dialogo->edtChaveEstrangeira->text() << dialogo->edtItemModo->currentText();
        DefinirIndices(*dialogo, QStringLiteral("Codigo"));
        return dialogo->Gravar() ? 1 : 0;
    });
    Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Ordem) values ('MinhaTabela', 'Codigo', 'Código', 'C', 10, 10)"));
    // The index line names a field the table is made without: refused, nothing made.
    presenter.shown.clear();
    janela->ipmNovaTabelaItemClick();
    EXPECT_EQ(chaves, (QStringList{"idMinhaTabela", "idFrenteEmMinhaTabela", "1-n"}));
    EXPECT_EQ(presenter.shown.size(), 1u);
    // The refusal comes from the index line, so nothing of the table may be left, not even its
    // row; the second try below uses the same name.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='MinhaTabela'")), 0);
    Executar(QStringLiteral("delete from CampoAgr where Tabela='MinhaTabela'"));

    // Installed while the first runner is still in scope; the newest one answers. It sets no index
    // lines, so this time the table is made.
    ui::ScopedModalRunner semIndice([&](QWidget *w) {
        auto *dialogo = qobject_cast<TEdicaoTabagr *>(w);
        if (!dialogo)
            return 0;
        dialogo->edtNome->setText(QStringLiteral("minha tabela"));
        return dialogo->Gravar() ? 1 : 0;
    });
    janela->tvObjTabela->setCurrentItem(janela->Raiz());
    janela->ipmNovaTabelaItemClick();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='MinhaTabela' and CHAVE='idMinhaTabela' and "
                                    "ITEM_DE='Frente' and ITEM_CHAVE='idFrenteEmMinhaTabela' and ITEM_MODO='1-n'")),
              1);
    // The new item appears in the open tree at once, without choosing the entity again.
    EXPECT_TRUE(Filhos(No("Itens")).contains(QStringLiteral("MinhaTabela"))) << Filhos(No("Itens")).join(u',').toStdString();

    // "Nova" makes a main table and chooses it.
    ui::ScopedModalRunner principal([&](QWidget *w) {
        auto *dialogo = qobject_cast<TEdicaoTabagr *>(w);
        if (!dialogo)
            return 0;
        dialogo->edtNome->setText(QStringLiteral("Obra nova"));
        dialogo->edtTitulo->setText(QStringLiteral("Obras novas"));
        return dialogo->Gravar() ? 1 : 0;
    });
    janela->lblNovaTabelaClick();
    EXPECT_EQ(janela->edtNome->currentText(), QStringLiteral("ObraNova"));
    EXPECT_EQ(janela->edtTitulo->text(), QStringLiteral("Obras novas"));
    EXPECT_EQ(janela->Raiz()->text(0), QStringLiteral("ObraNova"));

    // Cancelled: nothing made, nothing chosen.
    ui::ScopedModalRunner cancelar([](QWidget *) { return 0; });
    QString nome;
    EXPECT_FALSE(NovaTabelaAgregada(nome, QString()));
    // Five rows: MinhaTabela and ObraNova, made above, and the three of the set-up. The cancelled
    // dialog and the two refusals added none.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr")), 5);
}

// "Editar" on a user table opens its row with the name and master fixed; OK rebuilds its
// indexes and stores the row.
TEST_F(JanelaDeEntidades, EditarUmaTabelaDoUsuarioGuardaTituloEIndices)
{
    // A user table made without the dialog, with one integer field for the index line to name
    // later. It exists before the window opens, so it is among the names the window reads.
    TTabelaAgregada obra;
    obra.Nome = QStringLiteral("Andaime");
    obra.Titulo = QStringLiteral("Obras");
    TCampoAgregado codigo;
    // The field carries its table's name as well, and the two have to agree.
    codigo.Tabela = obra.Nome;
    codigo.Nome = QStringLiteral("Codigo");
    codigo.Tipo = u'I';
    obra.Campos = {codigo};
    // A user table gets a positive number; the COR test below shows a negative one for a
    // dictionary table.
    ASSERT_GT(CriarTabelaAgregada(obra), 0);
    Abrir();
    janela->edtNome->setCurrentText(QStringLiteral("Andaime"));
    janela->Raiz()->setExpanded(true);
    // Called so that the popup is prepared for the root; only then does the enabled state of
    // "Editar" mean anything.
    Menu(janela->Raiz());
    ASSERT_TRUE(janela->ipmEditar->isEnabled());

    // What the dialog showed is copied out and compared after the click, since the dialog is gone
    // by then. The last two values, "0" and "0", are the disabled name and master.
    QStringList visto;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *dialogo = qobject_cast<TEdicaoTabagr *>(w);
        if (!dialogo)
            return 0;
        visto << dialogo->windowTitle() << dialogo->edtNome->text() << dialogo->edtTitulo->text()
              << dialogo->edtChaveEstrangeira->text() << QString::number(dialogo->edtNome->isEnabled())
              << QString::number(dialogo->cbxItemDe->isEnabled());
        dialogo->edtTitulo->setText(QStringLiteral("Obras da frente"));
        // "(único)" after the field name asks for a unique index. The same text is stored in
        // INDICES, so the next edit shows it as typed.
        DefinirIndices(*dialogo, QStringLiteral("Codigo (único)"));
        return dialogo->Gravar() ? 1 : 0;
    });
    janela->ipmEditarClick();
    EXPECT_EQ(visto, (QStringList{"Tabela: Edição", "Andaime", "Obras", "", "0", "0"}));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='Andaime' and TITULO='Obras da frente' and "
                                    "INDICES='Codigo (único)'")),
              1);
    Executar(QStringLiteral("insert into Andaime (Codigo) values (1)"));
    // Proves the index in the database and not just its line in the row: a second 1 in Codigo must
    // be refused.
    EXPECT_FALSE(testes_custom::MensagemDe([] { Executar(QStringLiteral("insert into Andaime (Codigo) values (1)")); }).isEmpty())
        << "AndaimeIdx3 is unique";
}

// Whether the table dialog offers index lines (their memo, or the link that opens it).
bool OfereceIndices(const TEdicaoTabagr &dialogo)
{
    // Looks for either widget by object name and lets the first one found decide. isVisibleTo asks
    // whether it would be visible with the dialog shown; isVisible would be false for a dialog
    // never shown, as those in these tests.
    for (const char *nome : {"edtIndices", "lblIndices"})
        if (const auto *w = dialogo.findChild<QWidget *>(QString::fromLatin1(nome)))
            return w->isVisibleTo(&dialogo);
    return false;
}

// "Editar" on a dictionary table: with no row yet, "Nova tabela" with its name fixed and no
// index lines; saving writes only its row (key and master the dictionary's). A field's column
// added by the fields frame is made on the next save; the table's own columns and indexes stay.
TEST_F(JanelaDeEntidades, UmaTabelaDoDicionarioGanhaSuaLinhaDeCustomizacao)
{
    db::Connection &empresa = ModuloDados->Empresa;
    // Reads the catalog anew at each call, giving texts such as name and declared type, so a
    // renamed, retyped or moved column shows as a difference between two calls.
    auto colunas = [&] {
        QStringList nomes;
        for (const db::ColumnInfo &c : empresa.catalog().columns(QStringLiteral("COR")))
            nomes << c.name + u' ' + c.declaredType;
        return nomes;
    };
    // The same for indexes, with their columns in order and uniqueness, so an index dropped and
    // made again in another form is noticed.
    auto indices = [&] {
        QStringList nomes;
        for (const db::IndexInfo &i : empresa.catalog().indexes(QStringLiteral("COR")))
            nomes << i.name + u'(' + i.columns.join(u',') + u')' + (i.unique ? QStringLiteral(" unique") : QString());
        return nomes;
    };
    {
        // A control for the helper: if the widgets were renamed it would answer false for any
        // dialog, and the "0" expected for COR further down would prove nothing.
        TEdicaoTabagr doUsuario(nullptr, QString(), QString());
        ASSERT_TRUE(OfereceIndices(doUsuario)) << "a user table's dialog offers them";
    }
    // Taken before the first edit; the comparisons below go back to these two lists.
    const QStringList colunasAntes = colunas(), indicesAntes = indices();
    const QString chave = TLibCamposAgregados::ObterCampoChave(QStringLiteral("COR"));
    Abrir(QStringLiteral("COR"));
    Menu(janela->Raiz());
    ASSERT_TRUE(janela->ipmEditar->isEnabled());

    QStringList visto;
    // One runner serves both edits, and what it does is swapped between them. It must be set
    // before the click, because calling an empty std::function throws.
    std::function<int(TEdicaoTabagr &)> responder;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *dialogo = qobject_cast<TEdicaoTabagr *>(w);
        return dialogo ? responder(*dialogo) : 0;
    });
    responder = [&](TEdicaoTabagr &dialogo) {
        // Seven values, in the order of the list compared after the click: title, name, name
        // enabled, key, index lines offered, master enabled, new field enabled.
        visto << dialogo.windowTitle() << dialogo.edtNome->text() << QString::number(dialogo.edtNome->isEnabled())
              << dialogo.edtChave->text() << QString::number(OfereceIndices(dialogo))
              << QString::number(dialogo.cbxItemDe->isEnabled()) << QString::number(dialogo.frmCampos->lblNovoCampo->isEnabled());
        dialogo.edtDescricao->setText(QStringLiteral("Cores dos veículos"));
        return dialogo.Gravar() ? 1 : 0;
    };
    janela->ipmEditarClick();
    // Its fields can be added at once: the table is there.
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Nova tabela"), QStringLiteral("COR"), QStringLiteral("0"), chave,
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    // The columns are read by position below: 1 is the key, 2 the description, 3 the index lines
    // and 4 the link to a master.
    auto linha = testes_custom::Comando(QStringLiteral("select NUMERO, CHAVE, DESCRICAO, INDICES, ITEM_CHAVE from TabAgr where NOME='COR'"));
    linha->open();
    ASSERT_FALSE(linha->isEmpty());
    EXPECT_EQ(linha->field(1).asString(), chave);
    EXPECT_EQ(linha->field(2).asString(), QStringLiteral("Cores dos veículos"));
    EXPECT_TRUE(linha->field(3).isNull()) << "no index lines";
    EXPECT_TRUE(linha->field(4).isNull());
    // Negative even now that the row exists, which tells a dictionary table from a user table with
    // its positive number.
    EXPECT_LT(TLibCamposAgregados::ObterNumeroDaTabela(QStringLiteral("COR")), 0);
    // This save wrote a row only. The table itself must be exactly as it was.
    EXPECT_EQ(colunas(), colunasAntes);
    EXPECT_EQ(indices(), indicesAntes);

    // Its aggregated field gets its column when the row is saved again with a change; nothing else changes.
    Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Ordem) values ('COR', 'Tonalidade', 'Tonalidade', 'C', 20, 10)"));
    visto.clear();
    // The title is changed so that the save has something to store; the column of the new field is
    // made along with it.
    responder = [&](TEdicaoTabagr &dialogo) {
        visto << dialogo.windowTitle() << QString::number(OfereceIndices(dialogo));
        dialogo.edtTitulo->setText(QStringLiteral("Cores da frota"));
        return dialogo.Gravar() ? 1 : 0;
    };
    Menu(janela->Raiz());
    janela->ipmEditarClick();
    // The row now exists, so the same click opens an edit and no longer a new table. Index lines
    // are still not offered.
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Tabela: Edição"), QStringLiteral("0")}));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='COR' and TITULO='Cores da frota' and INDICES is null")), 1);
    const QStringList depois = colunas();
    // Exactly one column more. The next two checks place it at the end, with the earlier ones
    // unchanged in name, type and order.
    ASSERT_EQ(depois.size(), colunasAntes.size() + 1) << depois.join(u',').toStdString();
    EXPECT_EQ(depois.mid(0, colunasAntes.size()), colunasAntes);
    EXPECT_TRUE(depois.last().startsWith(QStringLiteral("Tonalidade "), Qt::CaseInsensitive)) << depois.last().toStdString();
    EXPECT_EQ(indices(), indicesAntes) << "its own indexes are never rebuilt";
    // Goes past the dialog, which hides index lines for such a table, and hands them straight to
    // the function that saves. It must ignore them: no index is made and INDICES stays null.
    TTabelaAgregada comIndices = LerTabelaAgregada(QStringLiteral("COR"));
    comIndices.Indices = QStringLiteral("Tonalidade (único)");
    AlterarTabelaAgregada(comIndices);
    EXPECT_EQ(indices(), indicesAntes) << "nor made from index lines";
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='COR' and INDICES is null")), 1);

    // The row is made once; a typed dictionary name is no user table.
    TTabelaAgregada outra;
    // The same name is refused for two reasons, depending on DoDicionario. When set, the caller
    // wants the dictionary table's row, which is already there; when not, the name is taken for a
    // new user table.
    outra.Nome = QStringLiteral("COR");
    outra.DoDicionario = true;
    EXPECT_TRUE(testes_custom::MensagemDe([&] { CriarTabelaAgregada(outra); })
                    .startsWith(QStringLiteral("A tabela 'COR' já tem sua linha na customização")));
    outra.DoDicionario = false;
    EXPECT_TRUE(testes_custom::MensagemDe([&] { CriarTabelaAgregada(outra); })
                    .startsWith(QStringLiteral("A tabela 'COR' já existe no dicionário de dados")));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='COR'")), 1);
}

TEST_F(JanelaDeEntidades, F2RenomeiaOProcedimentoEOutrosNosNaoSeEditam)
{
    const int id = Procedimento(QStringLiteral("CalcPas"), QStringLiteral("Pascal"), QStringLiteral("Cálculo"), QStringLiteral("Frente"));
    Abrir();
    // Unlike the other tests this one types keys, so the window is shown and the tree focused for
    // the view to open its editor by itself.
    janela->show();
    janela->tvObjTabela->setFocus();
    janela->tvObjTabela->setCurrentItem(No("Campos/Nome"));
    QTest::keyClick(janela->tvObjTabela, Qt::Key_F2);
    // Starting the edit has to be refused for a field node: its text is not a name the window can
    // store.
    EXPECT_EQ(janela->tvObjTabela->viewport()->findChild<QLineEdit *>(), nullptr) << "a field is no procedure";
    janela->tvObjTabela->setCurrentItem(No("Procedimentos/Cálculo/Pascal/CalcPas"));
    QTest::keyClick(janela->tvObjTabela, Qt::Key_F2);
    auto *editor = janela->tvObjTabela->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // The editor opens with the old name in it; selecting it makes the typed text replace it and
    // not mix with it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Juros"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after the key, from the event loop.
    QTest::qWait(50);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where idPrgAgr=%1 and Nome='Juros'").arg(id)), 1);
}

TEST_F(JanelaDeEntidades, OEditorSQLAvisaQueGravouEONoSegue)
{
    const int id = Procedimento(QStringLiteral("Soma"), QStringLiteral("SQL"), QStringLiteral("Cálculo"), QStringLiteral("Frente"),
                                QStringLiteral("Ativo"), QStringLiteral("Não"));
    Abrir();
    QTreeWidgetItem *no = No("Procedimentos/Cálculo/SQL/Soma");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(no), 54);
    janela->tvObjTabela->setCurrentItem(no);
    // Opens the code editor for the current node. The call returns with the editor still open, so
    // it can be looked up below by window and routine id.
    janela->ipmEditarClick();
    TEdicaoDeCodigoSQL *editor = ObterEdicaoDeCodigoSQLAberta(janela, id);
    ASSERT_NE(editor, nullptr);
    // SQLite cannot hold the procedure: it is stored "Inativo", and the tree shows it so;
    // PostgreSQL makes it and it stays active.
    editor->Salvar();
    EXPECT_EQ(Estado(id), NoPostgres() ? QStringLiteral("Ativo/Não") : QStringLiteral("Inativo/Não"));
    // `no` was taken before the save, so a new icon on it means the node was updated in place:
    // from 54 to 39 where the routine ended up inactive.
    EXPECT_EQ(TEdicaoObjeto::IconeDoNo(no), NoPostgres() ? 54 : 39);
    // The editor goes before TearDown deletes the window it reports to.
    delete editor;
}

// Two workstations at once: the second (a child process with its own data module, told when
// to make its routine) checks the name while the first has written its row and not committed.
// Returns what the second printed.
QString CorridaDeDuasEstacoes(const QList<std::pair<QString, QString>> &doSegundo, const std::function<void()> &primeiro)
{
    QProcess segunda;
    // The child inherits this process's environment, to which the connection string and the
    // caller's variables are added. Those variables are how the child learns what to do.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TESSELA_ENTIDADES_CONEXAO"), ModuloDados->Empresa.connectionString());
    for (const auto &[nome, valor] : doSegundo)
        ambiente.insert(nome, valor);
    // The child runs its one test whatever shard this one is.
    for (const char *v : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(v));
    segunda.setProcessEnvironment(ambiente);
    // Starts this same test program again, limited to the one test that plays the second
    // workstation. That test is disabled so that a normal run leaves it out, hence the second
    // flag.
    segunda.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=EstacaoDasEntidades.DISABLED_CriarNaOutraEstacao"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    // ADD_FAILURE with a return, because the fatal ASSERT macros of GoogleTest work only in
    // functions returning void.
    if (!segunda.waitForStarted()) {
        ADD_FAILURE() << "the second workstation did not start";
        return {};
    }
    QByteArray saida;
    // Waits for the child to say that its data module is ready, so its start-up time does not eat
    // into the race. Output may come in pieces, hence the accumulation; each wait lasts at most a
    // minute, and the loop also ends if the child exits.
    while (!saida.contains("pronto\n") && segunda.state() == QProcess::Running && segunda.waitForReadyRead(60000))
        saida += segunda.readAllStandardOutput();
    if (!saida.contains("pronto\n")) {
        ADD_FAILURE() << saida.toStdString();
        return {};
    }
    db::Connection &primeira = ModuloDados->Empresa;
    {
        // Everything the first workstation does happens inside this transaction, and the child is
        // told to go only after the writing. It therefore always meets a row that exists but is
        // not committed.
        db::TransactionGuard aberta(primeira);
        primeiro();
        segunda.write("vai\n");
        // PostgreSQL can tell when a session is blocked, so the overlap is observed and not
        // assumed: commit comes only once someone in this database waits on a lock. With up to
        // 3000 rounds of 10 ms, the wait gives up after about half a minute.
        if (qEnvironmentVariable("TESSELA_TESTE_MOTOR") == u"postgres") {
            const QString esperando =
                QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = current_database()");
            bool esperou = false;
            for (int i = 0; i < 3000 && !esperou && segunda.state() == QProcess::Running; ++i) {
                // the statistics a transaction reads stay as first read until cleared
                primeira.session().queryNative(primeira, QStringLiteral("select pg_stat_clear_snapshot()"), {});
                esperou = primeira.session().queryNative(primeira, esperando, {}).rows.at(0).at(0).toInt() > 0;
                // Serves as a short sleep that ends at once if the child exits.
                if (!esperou)
                    segunda.waitForFinished(10);
            }
            EXPECT_TRUE(esperou) << "the second workstation never waited on the first";
        } else {
            // There is no such view on SQLite, so the child gets half a second to run into the
            // first one's write before the commit.
            segunda.waitForFinished(500);
        }
        // Releases the child, which now either finds the name taken or has its own insert refused.
        aberta.commit();
    }
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended, which would be reported as a failure.
    if (!(segunda.state() == QProcess::NotRunning || segunda.waitForFinished(60000)))
        ADD_FAILURE() << "the second workstation did not finish";
    // The text also holds the "pronto" line read earlier, so callers look for their line within it
    // and do not compare the whole.
    saida += segunda.readAllStandardOutput();
    return QString::fromUtf8(saida);
}

// A procedure of the same kind on the same table: on the server the second waits on the
// first's row and is refused with the message; SQLite lets one writer in at a time, so the
// second finds the first's name taken and takes the next. Never two alike.
TEST_F(JanelaDeEntidades, DuasEstacoesFazemOMesmoProcedimentoAoMesmoTempo)
{
    for (const QString linguagem : {QStringLiteral("Pascal"), QStringLiteral("SQL")}) {
        SCOPED_TRACE(linguagem.toStdString());
        // The rows of the previous round would occupy the name, and the second workstation would
        // then be refused or renamed for the wrong reason.
        Executar(QStringLiteral("delete from PrgAgr"));
        const QString texto = CorridaDeDuasEstacoes({{QStringLiteral("TESSELA_ENTIDADES_LINGUAGEM"), linguagem}}, [&] {
            // Written under the very name the child will work out for a calculation on Frente, so
            // the two are bound to collide. The child gets no kind, which makes it create the
            // entity's procedure.
            Procedimento(QStringLiteral("CalculoEmFrente"), linguagem, QStringLiteral("Cálculo"), QStringLiteral("Frente"));
        });
        if (NoPostgres())
            EXPECT_TRUE(texto.contains(QStringLiteral("recusa: Já existe objeto '") + linguagem + QStringLiteral("' com este nome\n")))
                << texto.toStdString();
        else
            EXPECT_TRUE(texto.contains(QStringLiteral("criado: CalculoEmFrente2\n"))) << texto.toStdString();
        // Whatever the second did, exactly one row has the contested name.
        EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='CalculoEmFrente'")), 1);
    }
}

// The repository's "Nova rotina" and "Nova tela" of one name at two workstations: one
// commits, the other is refused with the message, on both engines.
TEST_F(JanelaDeEntidades, DuasEstacoesDaoOMesmoNomeAUmaRotinaDoRepositorio)
{
    // The name is fixed by the user here and not worked out, so there is no next free name to fall
    // back on: the second is refused on either engine.
    for (const auto &[linguagem, tipo] : {std::pair{"Pascal", "Pascal"}, std::pair{"VCL", "Tela"}}) {
        SCOPED_TRACE(linguagem);
        Executar(QStringLiteral("delete from PrgAgr"));
        const QString texto = CorridaDeDuasEstacoes(
            {{QStringLiteral("TESSELA_ENTIDADES_LINGUAGEM"), QString::fromLatin1(linguagem)},
             {QStringLiteral("TESSELA_ENTIDADES_TIPO"), QString::fromLatin1(tipo)}},
            [&] {
                // The name is claimed before the row is inserted, in the same transaction. The
                // claim is what the other workstation meets, so both sides have to take it first.
                ReservarNomeDaRotina(QStringLiteral("Fechamento"), QString::fromLatin1(linguagem), ModuloDados->Empresa);
                Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('Fechamento', :l, :t)"),
                         {{QStringLiteral("l"), QString::fromLatin1(linguagem)}, {QStringLiteral("t"), QString::fromLatin1(tipo)}});
            });
        EXPECT_TRUE(texto.contains(QStringLiteral("recusa: Já existe objeto '%1' com este nome\n").arg(QString::fromLatin1(linguagem))))
            << texto.toStdString();
        EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Fechamento'")), 1);
    }
    // A claim left by a deleted routine is held again, not skipped.
    Executar(QStringLiteral("delete from PrgAgr"));
    // Only PrgAgr was emptied; PrgAgrNomeReservado still has the claim from the VCL round. The
    // first workstation must be able to take it over and still block the second.
    const QString texto = CorridaDeDuasEstacoes(
        {{QStringLiteral("TESSELA_ENTIDADES_LINGUAGEM"), QStringLiteral("VCL")}, {QStringLiteral("TESSELA_ENTIDADES_TIPO"), QStringLiteral("Tela")}},
        [&] {
            ReservarNomeDaRotina(QStringLiteral("Fechamento"), QStringLiteral("VCL"), ModuloDados->Empresa);
            Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('Fechamento', 'VCL', 'Tela')"));
        });
    EXPECT_TRUE(texto.contains(QStringLiteral("recusa: Já existe objeto 'VCL' com este nome\n"))) << texto.toStdString();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Fechamento'")), 1);

    // A screen renamed at the other workstation to the name this one is giving a new screen.
    Executar(QStringLiteral("delete from PrgAgr"));
    // This time the claims are cleared too, so the rename meets a claim made during the race and
    // not an old one.
    Executar(QStringLiteral("delete from PrgAgrNomeReservado"));
    Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('Rascunho', 'VCL', 'Tela')"));
    const int rascunho = Numero(QStringLiteral("select idPrgAgr from PrgAgr where Nome='Rascunho'"));
    // The child gets only the id of the row to rename. The language in the message, 'VCL', comes
    // from that row.
    const QString renomeada = CorridaDeDuasEstacoes({{QStringLiteral("TESSELA_ENTIDADES_RENOMEAR"), QString::number(rascunho)}}, [&] {
        ReservarNomeDaRotina(QStringLiteral("Fechamento"), QStringLiteral("VCL"), ModuloDados->Empresa);
        Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) values ('Fechamento', 'VCL', 'Tela')"));
    });
    EXPECT_TRUE(renomeada.contains(QStringLiteral("recusa: Já existe objeto 'VCL' com este nome\n"))) << renomeada.toStdString();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Fechamento'")), 1);
    // The refused rename leaves the draft under its old name.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Rascunho'")), 1);
}

// Two workstations copying one routine at once: the first claims "Pedido2"; on the server the
// second waits on that claim and is refused, on SQLite it finds the name taken and takes the next.
TEST_F(JanelaDeEntidades, DuasEstacoesCopiamAMesmaRotinaAoMesmoTempo)
{
    for (const QString linguagem : {QStringLiteral("Pascal"), QStringLiteral("VCL")}) {
        SCOPED_TRACE(linguagem.toStdString());
        // Both tables are emptied in each round, as an old claim or an old copy would shift the
        // numbers expected below.
        Executar(QStringLiteral("delete from PrgAgr"));
        Executar(QStringLiteral("delete from PrgAgrNomeReservado"));
        Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status) values ('Pedido', :l, :t, 'Inativo')"),
                 {{QStringLiteral("l"), linguagem},
                  {QStringLiteral("t"), linguagem == u"VCL" ? QStringLiteral("Tela") : QStringLiteral("Pascal")}});
        // Only the id goes to the child, which makes its copy through the engine and so chooses
        // the name itself.
        const int pedido = Numero(QStringLiteral("select idPrgAgr from PrgAgr where Nome='Pedido'"));
        const QString texto = CorridaDeDuasEstacoes({{QStringLiteral("TESSELA_ENTIDADES_DUPLICAR"), QString::number(pedido)}}, [&] {
            // the first workstation's copy, as it claims and writes inside its transaction
            ReservarNomeDaRotina(QStringLiteral("Pedido2"), linguagem, ModuloDados->Empresa);
            Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo) select 'Pedido2', Linguagem, Tipo from PrgAgr "
                                    "where Nome='Pedido'"));
        });
        // On the server both chose Pedido2 and the second is refused after its wait. On SQLite the
        // second chooses after the commit, finds Pedido2 taken and gets Pedido3.
        if (NoPostgres())
            EXPECT_TRUE(texto.contains(QStringLiteral("recusa: Já existe objeto '") + linguagem + QStringLiteral("' com este nome\n")))
                << texto.toStdString();
        else
            EXPECT_TRUE(texto.contains(QStringLiteral("criado: Pedido3\n"))) << texto.toStdString();
        EXPECT_EQ(Numero(QStringLiteral("select count(*) from PrgAgr where Nome='Pedido2'")), 1);
    }
}

// The second workstation of the race above: its own data module on the company, told when to
// make its procedure.
TEST(EstacaoDasEntidades, DISABLED_CriarNaOutraEstacao)
{
    // Without the variable this test was not started by the race, for instance when someone runs
    // the disabled tests by hand, and there is nothing to connect to.
    const QString conexao = qEnvironmentVariable("TESSELA_ENTIDADES_CONEXAO");
    if (conexao.isEmpty())
        GTEST_SKIP();
    // A plain TEST has no fixture to prepare things, so providers, procedures and dictionary are
    // set up here, before the data module that needs them.
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    ui::RecordingPresenter presenter;
    // Hands the first workstation's connection string to the module as if it were a program
    // argument, so both processes work on the same database. The string is captured by copy.
    GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    RegistrarCustomizacao();
    // std::endl also flushes. Written to a pipe, the line could otherwise stay in the buffer while
    // the other process waits for it.
    std::cout << "pronto" << std::endl;
    std::string linha;
    // Blocks until the first workstation has written its row. The content of the line is not
    // examined.
    std::getline(std::cin, linha);
    {
        // The inner block destroys the engine before the data module is deleted below.
        TLibCamposAgregados motor(nullptr);
        try {
            const QString linguagem = qEnvironmentVariable("TESSELA_ENTIDADES_LINGUAGEM");
            const QString tipo = qEnvironmentVariable("TESSELA_ENTIDADES_TIPO");
            // A routine to rename to the repository's fixed name.
            const int renomear = qEnvironmentVariableIntValue("TESSELA_ENTIDADES_RENOMEAR");
            // With a kind: the repository's new routine of a fixed name; else the entity's procedure.
            // A routine to copy.
            const int duplicar = qEnvironmentVariableIntValue("TESSELA_ENTIDADES_DUPLICAR");
            // Copy comes first, then rename, then creation; an unset variable reads as 0 and rules
            // its case out. A rename yields no new id, so the value set here is the one whose name
            // is read back.
            int id = renomear;
            if (duplicar > 0)
                id = motor.DuplicarPrgAgr(duplicar, true, false, false, false, false);
            else if (renomear > 0)
                RenomearPrgAgr(motor, renomear, QStringLiteral("Fechamento"), std::nullopt, ModuloDados->Empresa);
            else
                id = tipo.isEmpty() ? CriarProcedimentoDaEntidade(motor, linguagem, QStringLiteral("Cálculo"), QStringLiteral("Frente"),
                                                                  ModuloDados->Empresa)
                                    : CriarPrgAgr(motor, TNovaRotina{0, QStringLiteral("Fechamento"), linguagem, tipo, {}, 10},
                                                  ModuloDados->Empresa);
            // The name is read from the stored row, because a copy or an entity's procedure may
            // have been given another number after its name.
            auto q = testes_custom::Comando(QStringLiteral("select Nome from PrgAgr where idPrgAgr=%1").arg(id));
            q->open();
            std::cout << "criado: " << q->field(0).asString().toStdString() << std::endl;
        } catch (const std::exception &e) {
            // The first workstation looks for this prefix and message in the output. A refusal is
            // an expected outcome here, so it is printed and does not fail the test.
            std::cout << "recusa: " << MensagemDaExcecao(e).toStdString() << std::endl;
        }
    }
    // No fixture cleans up after this test: the module is deleted, its global pointer cleared so
    // that nothing uses it afterwards, and the connection hook removed.
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = nullptr;
}

}
