// The field chooser of a panel: the fields a screen can show as a tree by table, those this
// panel shows checked and listed in their tab order, a field another panel shows without a
// check box, a grid taking one table, the list's order and the parameters becoming the
// panel's rows on OK only.
#include "Repositorio/custom/EdicaoFormAgrCamposEditados.h"
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoFormAgrModificacoes.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/core/Texto.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "JanelasDeTeste.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using testes_custom::Comando;
using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// Frente's record window with a second panel beside pnDados.
class TEdicaoFrenteComDoisPaineis : public testes_custom::TEdicaoFrente {
public:
    // The rotina passed in has to be the id that SetUp stores, since NoPainel keys its rows to
    // that id. A screen built with another id would not show the fields the tests put on its
    // panels.
    explicit TEdicaoFrenteComDoisPaineis(int rotina) : TEdicaoFrente(rotina, QStringLiteral("EdicaoFrente"), 200)
    {
        pnOutro = new QWidget(this);
        // The object name is what the Painel column of FormAgr refers to, so it must match the
        // "pnOutro" given to NoPainel and the "[pnOutro]" expected in the tree.
        pnOutro->setObjectName(QStringLiteral("pnOutro"));
        pnOutro->setMinimumSize(850, 100);
        AreaCliente()->addWidget(pnOutro);
        ui::setVclClassName(pnDados, QStringLiteral("TPanel"));
        // Iniciar comes last, once pnOutro has its name and its place in the layout and pnDados
        // has its class name, so the start finds both panels ready.
        Iniciar();
    }
    QWidget *pnOutro = nullptr;
};

// Supplies a database with two aggregated tables, Frente and EtapaExemplo, and one PrgAgr row for
// the screen. The tests then add panel rows with NoPainel, drive the chooser with Marcar and
// Selecionar, and read the stored outcome back with Linhas.
class CamposEditadosDoPainel : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        // Builds a text field of 20 characters. The names go through fromUtf8 because some titles
        // carry accents, as "Descrição" does.
        auto campo = [](const char *nome, const char *titulo, int ordem) {
            TCampoAgregado c;
            c.Nome = QString::fromUtf8(nome);
            c.Titulo = QString::fromUtf8(titulo);
            c.Tipo = u'C';
            c.Tamanho = 20;
            c.Ordem = ordem;
            return c;
        };
        TTabelaAgregada frente;
        frente.Nome = QStringLiteral("Frente");
        frente.Titulo = QStringLiteral("Frentes");
        frente.Campos = {campo("Nome", "Nome", 1), campo("Cor", "Cor", 2), campo("Prazo", "Prazo", 3), campo("Setor", "Setor", 4)};
        CriarTabelaAgregada(frente);
        TTabelaAgregada etapa;
        etapa.Nome = QStringLiteral("EtapaExemplo");
        etapa.Titulo = QStringLiteral("Etapas");
        TCampoAgregado mestre = campo("Mestre", "Frente", 1);
        mestre.Tipo = u'I';
        mestre.Tamanho = 0;
        etapa.Campos = {mestre, campo("Descricao", "Descrição", 2)};
        CriarTabelaAgregada(etapa);
        Executar(QStringLiteral("INSERT INTO PrgAgr (Nome, Titulo, Linguagem, Tipo, Status, Fonte) "
                                "VALUES ('EdicaoFrente', 'Frentes', 'VCL', 'Tela', 'Ativo', 'begin end.')"));
        // The highest id is taken as that of the row just inserted, so nothing else may insert
        // into PrgAgr between the two statements.
        rotina = Numero(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    }
    // The text in mais is appended as it stands and must bring its own leading comma. Campo "Cor"
    // with mais ",\"Titulo=Cor da frente\"" is stored as Tabela=Frente,Campo=Cor,"Titulo=Cor da
    // frente".
    void NoPainel(const QString &painel, const QString &campo, int ordem, const QString &mais = {})
    {
        Executar(QStringLiteral("INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                                "VALUES (:fk, :Painel, 'Campo editado', :Parametros, :Ordem)"),
                 {{QStringLiteral("fk"), rotina},
                  {QStringLiteral("Painel"), painel},
                  {QStringLiteral("Parametros"), QStringLiteral("Tabela=Frente,Campo=") + campo + mais},
                  {QStringLiteral("Ordem"), ordem}});
    }
    // "<Ordem>:<Parametros>" of the panel's rows.
    QStringList Linhas(const QString &painel) const
    {
        // Sorting by Ordem lets a test compare the whole list at once, with positions as well as
        // contents. Rows of other panels and other kinds of modification stay out.
        auto q = Comando(QStringLiteral("select Ordem, Parametros from FormAgr where fkPrgAgr=:fk and Painel=:Painel "
                                        "and Nome='Campo editado' order by Ordem"),
                         {{QStringLiteral("fk"), rotina}, {QStringLiteral("Painel"), painel}});
        q->open();
        QStringList linhas;
        for (; !q->eof(); q->next())
            linhas << q->field(0).asString() + u':' + q->field(1).asString();
        return linhas;
    }
    // Changing the check state makes the tree emit its item change signal, as a click on the box
    // does, so the chooser reacts the same way. The function returns void because ASSERT_TRUE
    // needs that; a failed assertion leaves this helper but not the calling test.
    static void Marcar(TEdicaoFormAgrCamposEditados &j, const char *chave, bool marcado)
    {
        QTreeWidgetItem *no = j.NoDoCampo(QString::fromUtf8(chave));
        ASSERT_TRUE(no) << chave;
        no->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    }
    static void Selecionar(TEdicaoFormAgrCamposEditados &j, int linha)
    {
        // Several entries can be selected at the same time, so the old selection is cleared first;
        // otherwise the chosen line would merely be added to it.
        j.lbxDestePainel->clearSelection();
        j.lbxDestePainel->item(linha)->setSelected(true);
    }

    int rotina = 0;
};

TEST_F(CamposEditadosDoPainel, ArvorePorTabelaEListaNaOrdemDoPainel)
{
    // Prazo gets order 10 and Cor 20, the reverse of their order in the table. A list that
    // followed the table's fields instead of the stored order would therefore fail the check on
    // Escolhidos.
    NoPainel(QStringLiteral("pnDados"), QStringLiteral("Prazo"), 10);
    NoPainel(QStringLiteral("pnDados"), QStringLiteral("Cor"), 20, QStringLiteral(",\"Titulo=Cor da frente\""));
    NoPainel(QStringLiteral("pnOutro"), QStringLiteral("Setor"), 10);
    TEdicaoFrenteComDoisPaineis tela(rotina);
    tela.show();
    // The colour is read before the chooser exists, because its constructor already paints the
    // panel yellow. It is compared again after the cancel.
    const QColor antes = tela.pnDados->palette().color(QPalette::Window);
    TEdicaoFormAgrCamposEditados j(tela.Motor(), tela.pnDados);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Campos para exibição em [pnDados]"));
    EXPECT_FALSE(j.btnOk->isEnabled());
    EXPECT_EQ(tela.pnDados->palette().color(QPalette::Window), QColor(255, 255, 0)) << "the panel stands out";

    // Frente is the one table this screen offers here; EtapaExemplo exists in the database but no
    // dataset of the screen reads it. The grid test, which adds such a dataset, expects two roots.
    ASSERT_EQ(j.tvwEditaveis->topLevelItemCount(), 1);
    QTreeWidgetItem *raiz = j.tvwEditaveis->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Frentes - Frente"));
    struct Caso {
        const char *chave, *texto;
        // When caixa is false the estado value is not compared, so the Unchecked given for Setor
        // has no effect on the outcome.
        bool caixa;
        Qt::CheckState estado;
    };
    for (const Caso &c : {Caso{"Frente.Nome", "Nome - Nome", true, Qt::Unchecked},
                          Caso{"Frente.Cor", "Cor - Cor [pnDados]", true, Qt::Checked},
                          Caso{"Frente.Prazo", "Prazo - Prazo [pnDados]", true, Qt::Checked},
                          Caso{"Frente.Setor", "Setor - Setor [pnOutro]", false, Qt::Unchecked}}) {
        SCOPED_TRACE(c.chave);
        QTreeWidgetItem *no = j.NoDoCampo(QString::fromUtf8(c.chave));
        ASSERT_TRUE(no);
        EXPECT_EQ(no->text(0), QString::fromUtf8(c.texto));
        EXPECT_EQ(bool(no->flags() & Qt::ItemIsUserCheckable), c.caixa) << "another panel's field is chosen there";
        if (c.caixa)
            EXPECT_EQ(no->checkState(0), c.estado);
    }
    EXPECT_EQ(j.Escolhidos(), (QStringList{"Frente.Prazo", "Frente.Cor"})) << "in the panel's tab order";
    // Entries 0 and 1 are Tabela and Campo, which puts the title at index 2. The quotes that the
    // stored text needs around the blanks are gone once it is split.
    EXPECT_EQ(j.ParametrosDe(QStringLiteral("Frente.Cor")).value(2), QStringLiteral("Titulo=Cor da frente"));

    // Cancel writes nothing and gives the panel its colour back.
    Marcar(j, "Frente.Nome", true);
    // OK was disabled when the window opened and one checked field is enough to enable it.
    EXPECT_TRUE(j.btnOk->isEnabled());
    j.reject();
    EXPECT_EQ(tela.pnDados->palette().color(QPalette::Window), antes);
    EXPECT_EQ(Linhas(QStringLiteral("pnDados")),
              (QStringList{"10:Tabela=Frente,Campo=Prazo", "20:Tabela=Frente,Campo=Cor,\"Titulo=Cor da frente\""}));
}

TEST_F(CamposEditadosDoPainel, MarcarReordenarEEditarGravaAsLinhasNoOK)
{
    NoPainel(QStringLiteral("pnDados"), QStringLiteral("Prazo"), 10);
    NoPainel(QStringLiteral("pnDados"), QStringLiteral("Cor"), 20);
    TEdicaoFrenteComDoisPaineis tela(rotina);
    tela.show();
    TEdicaoFormAgrCamposEditados j(tela.Motor(), tela.pnDados);
    // Nome is appended to the stored pair, giving Prazo, Cor, Nome. Unchecking Prazo closes the
    // gap and checking Setor appends again, giving Cor, Nome, Setor.
    Marcar(j, "Frente.Nome", true);
    EXPECT_EQ(j.Escolhidos(), (QStringList{"Frente.Prazo", "Frente.Cor", "Frente.Nome"})) << "a checked field goes last";
    Marcar(j, "Frente.Prazo", false);
    Marcar(j, "Frente.Setor", true);
    EXPECT_EQ(j.Escolhidos(), (QStringList{"Frente.Cor", "Frente.Nome", "Frente.Setor"}));
    // The arguments are the position taken from and the position moved to: Setor at 2 goes to 0
    // and the two entries before it shift down by one.
    j.MoverEscolhido(2, 0);
    EXPECT_EQ(j.Escolhidos(), (QStringList{"Frente.Setor", "Frente.Cor", "Frente.Nome"}));

    // The parameters of one entry only; its title typed in the parameter editor.
    j.lbxDestePainel->selectAll();
    // Three entries are selected here, so the call answers false. The runner that handles the
    // editor window is installed further down.
    EXPECT_FALSE(j.EditarParametros());
    Selecionar(j, 1);
    ui::ScopedModalRunner editor([](QWidget *w) {
        auto *d = qobject_cast<TEdicaoListaValores *>(w);
        if (!d) {
            ADD_FAILURE() << w->objectName().toStdString();
            // Ending an unexpected window with Cancel lets the test go on to report the failure
            // instead of waiting for an operator.
            return int(ui::ModalResult::Cancel);
        }
        EXPECT_EQ(d->edtDataInspector->line(0).caption(), QStringLiteral("Titulo")) << "no table nor field to edit";
        d->edtDataInspector->line(0).setText(QStringLiteral("Tom"));
        d->btnOk->click();
        // The click on OK has already set the dialog's result, and the runner hands that on as the
        // outcome of the modal call.
        return d->result();
    });
    EXPECT_TRUE(j.EditarParametros());
    EXPECT_EQ(Linhas(QStringLiteral("pnDados")).size(), 2) << "nothing is written before OK";

    j.btnOk->click();
    EXPECT_EQ(j.result(), int(ui::ModalResult::Ok));
    // The rows are numbered again in steps of ten from the list's positions: Setor 10, Cor 20,
    // Nome 30. Prazo's row is gone, and "Titulo=Tom" needs no quotes because it has no blank.
    EXPECT_EQ(Linhas(QStringLiteral("pnDados")),
              (QStringList{"10:Tabela=Frente,Campo=Setor", "20:Tabela=Frente,Campo=Cor,Titulo=Tom", "30:Tabela=Frente,Campo=Nome"}));
    // The edit controls are named after field and table, so Setor of Frente is looked up as
    // edDeSetorEmFrente.
    EXPECT_TRUE(tela.findChild<QWidget *>(QStringLiteral("edDeSetorEmFrente"))) << "the panel is built again";
    EXPECT_FALSE(tela.findChild<QWidget *>(QStringLiteral("edDePrazoEmFrente")));
    EXPECT_EQ(presenter.texts(), QStringList{});
}

TEST_F(CamposEditadosDoPainel, GradeSoAceitaUmaTabela)
{
    TEdicaoFrenteComDoisPaineis tela(rotina);
    db::Dataset etapa(QStringLiteral("qryEtapa"));
    etapa.setConnection(&ModuloDados->Empresa);
    etapa.setSql(QStringLiteral("select * from EtapaExemplo where Mestre=:idFrente"));
    etapa.paramByName(QStringLiteral("idFrente")).setType(db::FieldType::Integer);
    // The master source supplies idFrente from the record of the screen, which links the grid's
    // rows to the Frente being edited.
    etapa.setMasterSource(&tela.dtsTabelaEdicao);
    db::DataSource fonte(&etapa);
    auto *grade = new ui::DatasetGrid(&tela);
    grade->setObjectName(QStringLiteral("grdEtapa"));
    grade->setDataSource(&fonte);
    tela.show();
    // The aggregated fields are added while the dataset is still closed, and it is opened on the
    // next line with those fields in place.
    tela.Motor()->AcrescentarCamposAgregados(etapa, QStringLiteral("EtapaExemplo"), QStringLiteral("idEtapaExemplo"));
    etapa.open();

    TEdicaoFormAgrCamposEditados j(tela.Motor(), grade);
    ASSERT_EQ(j.tvwEditaveis->topLevelItemCount(), 2);
    EXPECT_EQ(j.tvwEditaveis->topLevelItem(1)->text(0), QStringLiteral("Etapas - EtapaExemplo"));
    // The first checked field ties the grid to EtapaExemplo, so the check on a Frente field that
    // follows is refused with a message.
    Marcar(j, "EtapaExemplo.Descricao", true);
    Marcar(j, "Frente.Nome", true);
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Um painel do tipo 'grid' só aceita campos de uma única tabela")});
    EXPECT_EQ(j.NoDoCampo(QStringLiteral("Frente.Nome"))->checkState(0), Qt::Unchecked) << "the check is undone";
    EXPECT_EQ(j.Escolhidos(), QStringList{"EtapaExemplo.Descricao"});

    // With none checked, the next field fixes the table again.
    presenter.shown.clear();
    Marcar(j, "EtapaExemplo.Descricao", false);
    Marcar(j, "Frente.Nome", true);
    Marcar(j, "Frente.Cor", true);
    EXPECT_EQ(presenter.texts(), QStringList{});
    EXPECT_EQ(j.Escolhidos(), (QStringList{"Frente.Nome", "Frente.Cor"}));
}

TEST_F(CamposEditadosDoPainel, SomenteAdministrador)
{
    TEdicaoFrenteComDoisPaineis tela(rotina);
    tela.show();
    const QString operador = ModuloDados->UsuarioOperador;
    // The operator's name lives in ModuloDados, outside this test's own objects. It is kept
    // beforehand and put back at the end so that other code sees the usual operator.
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    EXPECT_EQ(MensagemDe([&] { DefinirCamposParaExibicao(tela.Motor(), tela.pnDados); }),
              QStringLiteral("Somente um administrador pode definir os campos para exibição"));
    ModuloDados->UsuarioOperador = operador;
}

}

namespace {

// The field chooser, the modifications editor and the list window open again where and as
// large as they were closed; the list window in "EdTab.ini".
TEST_F(CamposEditadosDoPainel, JanelasGuardamPosicaoETamanho)
{
    TEdicaoFrenteComDoisPaineis tela(rotina);
    tela.show();
    struct Caso {
        const char *nome;
        // A function rather than a window, since the test needs two separate instances of the same
        // kind, one to store the placement and one to read it back.
        std::function<std::unique_ptr<QDialog>()> criar;
    };
    const Caso casos[] = {
        {"campos", [&] { return std::unique_ptr<QDialog>(new TEdicaoFormAgrCamposEditados(tela.Motor(), tela.pnDados)); }},
        {"modificações", [&] { return std::unique_ptr<QDialog>(new TEdicaoFormAgrModificacoes(nullptr, rotina, QString())); }},
        {"lista", [] { return std::unique_ptr<QDialog>(new TEdicaoLista(nullptr, QStringLiteral("a,b"), {}, QStringLiteral("Itens"))); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // The first window is closed and destroyed at the end of this block, before the second
            // is created, so the second can take its geometry from nothing but what was stored.
            auto janela = c.criar();
            janela->show();
            janela->setGeometry(QRect(QPoint(40, 50), QSize(700, 460)));
            janela->reject();
        }
        auto janela = c.criar();
        janela->show();
        EXPECT_EQ(janela->size(), QSize(700, 460));
        // Both geometry and size leave out the window frame, so the comparison holds whatever
        // decoration the platform draws.
        EXPECT_EQ(janela->geometry().topLeft(), QPoint(40, 50));
        janela->reject();
    }
    EXPECT_TRUE(QFileInfo::exists(TEdicaoLista::ArquivoDaPosicao()));
    presenter.shown.clear();
}

}
