// The fields a customised record window shows on a panel and the redesign of its panels:
// stored as the routine's rows, shown again when the panel is rebuilt and when the window
// opens again; the objects a routine puts on a panel.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Properties.h"
#include "JanelasDeTeste.h"

#include <QLabel>
#include <algorithm>
#include <memory>

namespace {

// The window's own design on its panel: a label, and an edit of an aggregated field.
class TEdicaoFrenteExibida : public testes_custom::TEdicaoFrente {
public:
    // Iniciar comes last, once both controls have their name, parent and bounds, so that it finds
    // the finished design. The bounds matter to the tests: a redesign of lblObs is measured
    // against its left of 10 and top of 250.
    explicit TEdicaoFrenteExibida(int rotina) : TEdicaoFrente(rotina, QStringLiteral("EdicaoFrente"), 300)
    {
        lblObs = new QLabel(QStringLiteral("Observação"), pnDados);
        lblObs->setObjectName(QStringLiteral("lblObs"));
        ui::setBounds(lblObs, QRect(10, 250, 80, 17));
        edLocal = new TDBEdicao(this);
        edLocal->setObjectName(QStringLiteral("edLocal"));
        ui::setParentControl(edLocal, pnDados);
        ui::setBounds(edLocal, QRect(100, 250, 120, 21));
        edLocal->DefinirDataSource(&dtsTabelaEdicao);
        // Local is also a row of CampoAgr, so this edit makes it a field that the window already
        // shows by itself. The list of candidates must then leave it out.
        edLocal->DefinirDataField(QStringLiteral("Local"));
        Iniciar();
    }
    QLabel *lblObs = nullptr;
    TDBEdicao *edLocal = nullptr;
};

using TListaExibida = TLibCamposAgregados::TListaDeCamposParaExibicao;

class CamposParaExibicao : public ModuloConectado {
protected:
    void SetUp() override
    {
        // ModuloDados and its connections are needed by everything below, so the base fixture is
        // set up first.
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        QString campos;
        int ordem = 1;
        // Ordem runs from 1 for Cor to 6 for Setor, and the titles follow the pattern "Cor da
        // frente". Tests tell these titles from the "Escolhido Cor" of a written choice.
        for (const char *campo : {"Cor", "Valor", "Fase", "Prazo", "Local", "Setor"})
            campos += QStringLiteral("INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) "
                                     "VALUES ('Frente', '%1', '%1 da frente', 'C', 10, 0, %2);")
                          .arg(QString::fromLatin1(campo))
                          .arg(ordem++);
        // Routine 5 has an empty Pascal program as its source, which one test replaces. No FormAgr
        // row is made here: each test places the fields it needs.
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                             "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (2, 'EtapaExemplo', 'idEtapa');"
                             "INSERT INTO PrgAgr (idPrgAgr, Nome, Titulo, Linguagem, Tipo, Status, Fonte) "
                             "VALUES (5, 'EdicaoFrente', 'Frentes', 'VCL', 'Tela', 'Ativo', 'begin end.');"
                             // The key listed among the aggregated fields too: it is still no field to show.
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) "
                             "VALUES ('Frente', 'idFrente', 'Código', 'I', 0, 0, 9);"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) "
                             "VALUES ('EtapaExemplo', 'fkFrente', 'Frente', 'I', 0, 0, 1), ('EtapaExemplo', 'Descricao', 'Descrição', 'C', 30, 0, 2);") +
              campos);
        // The columns of the aggregated fields are created with the table, since these tests are
        // about showing fields and not about making columns. Nome is a column without a CampoAgr
        // row.
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null, Cor nvarchar(10) null, "
            "Valor nvarchar(10) null, Fase nvarchar(10) null, Prazo nvarchar(10) null, Local nvarchar(10) null, "
            "Setor nvarchar(10) null)"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table EtapaExemplo (idEtapa integer identity primary key, fkFrente int null, Descricao nvarchar(30) null)"));
    }

    // Rows of the panel: "<Ordem>:<Campo>" by Ordem, and their ids.
    static QStringList Linhas(const QString &painel = QStringLiteral("pnDados"), QList<int> *ids = nullptr)
    {
        // Reads the table directly and not through the engine, so the result is what was stored,
        // whatever the window holds in memory.
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select idFormAgr, Ordem, Parametros from FormAgr where fkPrgAgr = 5 and Painel = '%1' "
                                "and Nome = 'Campo editado' order by Ordem, idFormAgr")
                     .arg(painel));
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next()) {
            // Parametros is comma text: "Tabela=Frente,Campo=Cor" in a row of Ordem 10 comes out
            // as "10:Cor".
            const TListaDeParametros pares(LerCommaText(q.field(2).asString()));
            linhas << q.field(1).asString() + u':' + pares.Valor(QStringLiteral("Campo"));
            // The ids are appended, not replaced, so a caller that reuses its list has to clear it
            // first.
            if (ids)
                *ids << q.field(0).asInteger();
        }
        return linhas;
    }
    // Writes the rows by SQL, numbered in tens: Cor and Valor become 10:Cor and 20:Valor. The
    // tests call it before they build the window, which then finds the rows on opening.
    static void CamposNoPainel(const QStringList &campos)
    {
        int ordem = 10;
        for (const QString &campo : campos) {
            Criar(QStringLiteral("INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                                 "VALUES (5, 'pnDados', 'Campo editado', 'Tabela=Frente,Campo=%1', %2);")
                      .arg(campo)
                      .arg(ordem));
            ordem += 10;
        }
    }
    // Builds what the field-display editor would hand over: a key such as "Frente.Cor" and a
    // definition whose one line is the title "Escolhido Cor". That title shows later whether a
    // caption came from the choice or from CampoAgr.
    static TListaExibida Escolha(const QStringList &campos)
    {
        TListaExibida lista;
        for (const QString &campo : campos)
            lista.push_back({QStringLiteral("Frente.") + campo, {}, {QStringLiteral("Titulo=Escolhido ") + campo}});
        return lista;
    }
    // The fields the engine's visible edits show on the panel, in their place order (rows, then
    // columns); a grid's column editors are hidden.
    static QStringList Mostrados(QWidget *painel)
    {
        QList<QWidget *> edicoes;
        // The prefix keeps the engine's edits and drops the window's own edLocal. The visibility
        // test matters as much, because a grid's column editors carry the same prefix.
        for (QWidget *c : ui::controls(painel))
            if (c->objectName().startsWith(QLatin1String("edDe")) && ui::isControlVisible(c))
                edicoes << c;
        // Compares the top first and the left second: an edit at left 200, top 10 comes before one
        // at left 0, top 40. Equal places keep the order in which they were found.
        std::stable_sort(edicoes.begin(), edicoes.end(), [](QWidget *a, QWidget *b) {
            const QRect ra = ui::bounds(a), rb = ui::bounds(b);
            return std::make_pair(ra.y(), ra.x()) < std::make_pair(rb.y(), rb.x());
        });
        QStringList nomes;
        for (QWidget *c : edicoes)
            nomes << c->objectName();
        return nomes;
    }
};

TEST_F(CamposParaExibicao, EscolhaReescreveAsLinhasDoPainelEmOrdem)
{
    // Five rows, more than the first choice and fewer than the second, so the writes below go
    // through deletion and insertion as well as update.
    CamposNoPainel({QStringLiteral("Cor"), QStringLiteral("Valor"), QStringLiteral("Fase"), QStringLiteral("Prazo"),
                    QStringLiteral("Setor")});
    TEdicaoFrenteExibida janela(5);
    janela.show();
    ASSERT_TRUE(janela.Motor());
    QList<int> antes;
    Linhas(QStringLiteral("pnDados"), &antes);
    // Checked before the mid calls below: with fewer rows the comparison of ids would say nothing
    // useful.
    ASSERT_EQ(antes.size(), 5);

    // Three fields over five rows: the first three ids take Setor, Cor and Prazo with Ordem 10, 20
    // and 30, and the other two rows go. A field is therefore not bound to a row id: Setor moves
    // from the fifth row to the first.
    janela.Motor()->GravarCamposEditados(Escolha({QStringLiteral("Setor"), QStringLiteral("Cor"), QStringLiteral("Prazo")}),
                                         janela.pnDados);
    QList<int> ids;
    EXPECT_EQ(Linhas(QStringLiteral("pnDados"), &ids).join(u' '), QStringLiteral("10:Setor 20:Cor 30:Prazo"));
    EXPECT_EQ(ids, antes.mid(0, 3)) << "the first rows are rewritten, the others deleted";
    // The stored line begins with the table and the field, and the lines of the choice's
    // definition follow.
    EXPECT_EQ(janela.Motor()->ObterParametrosDoCampoEditado(QStringLiteral("Frente"), QStringLiteral("Cor"), janela.pnDados),
              (QStringList{QStringLiteral("Tabela=Frente"), QStringLiteral("Campo=Cor"), QStringLiteral("Titulo=Escolhido Cor")}));
    // Valor lost its row, so the engine must have no parameters for it, not even those it read
    // when the window opened.
    EXPECT_TRUE(janela.Motor()->ObterParametrosDoCampoEditado(QStringLiteral("Frente"), QStringLiteral("Valor"), janela.pnDados).isEmpty());

    const QStringList seis = {QStringLiteral("Cor"), QStringLiteral("Valor"), QStringLiteral("Fase"),
                              QStringLiteral("Prazo"), QStringLiteral("Local"), QStringLiteral("Setor")};
    // Six fields over the three rows that are left: these are rewritten and three more are
    // inserted, numbered on to 60.
    janela.Motor()->GravarCamposEditados(Escolha(seis), janela.pnDados);
    ids.clear();
    EXPECT_EQ(Linhas(QStringLiteral("pnDados"), &ids).join(u' '),
              QStringLiteral("10:Cor 20:Valor 30:Fase 40:Prazo 50:Local 60:Setor"));
    ASSERT_EQ(ids.size(), 6);
    EXPECT_EQ(ids.mid(0, 3), antes.mid(0, 3));
    // The title is the third line, index 2. QList::value gives an empty string for a missing
    // index, so a short list fails the comparison and does not crash.
    EXPECT_EQ(janela.Motor()->ObterParametrosDoCampoEditado(QStringLiteral("Frente"), QStringLiteral("Valor"), janela.pnDados).value(2),
              QStringLiteral("Titulo=Escolhido Valor")) << "the rows are read again after a write";

    // An empty choice is a valid one: it removes the panel's "Campo editado" rows.
    janela.Motor()->GravarCamposEditados({}, janela.pnDados);
    EXPECT_TRUE(Linhas().isEmpty());
}

// A write that fails on the third row leaves the five rows, and what the window shows.
TEST_F(CamposParaExibicao, FalhaNaGravacaoDeixaAsLinhasEAJanelaComoEstavam)
{
    const QStringList cinco = {QStringLiteral("Cor"), QStringLiteral("Valor"), QStringLiteral("Fase"), QStringLiteral("Prazo"),
                               QStringLiteral("Setor")};
    CamposNoPainel(cinco);
    // The third row written gets Ordem 30 and sets off the trigger. In SQLite, ABORT undoes the
    // failing statement but not the ones before it, so the first two updates would stay unless the
    // whole write is rolled back together. The trigger watches updates, hence the rows must exist
    // beforehand.
    Criar(QStringLiteral("CREATE TRIGGER FalhaNaTerceira BEFORE UPDATE ON FormAgr WHEN NEW.Ordem = 30 "
                         "BEGIN SELECT RAISE(ABORT, 'terceira linha recusada'); END;"));
    TEdicaoFrenteExibida janela(5);
    janela.show();
    // Taken before the failed write, as the picture that the rebuild at the end must give again.
    const QStringList mostrados = Mostrados(janela.pnDados);
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeValorEmFrente"),
                                      QStringLiteral("edDeFaseEmFrente"), QStringLiteral("edDePrazoEmFrente"),
                                      QStringLiteral("edDeSetorEmFrente")}));
    QList<int> antes;
    const QStringList linhas = Linhas(QStringLiteral("pnDados"), &antes);

    // None of the three chosen fields keeps its old place, so a partial write would show in the
    // rows: Local is not among the five, and Setor and Valor would change position.
    EXPECT_ANY_THROW(janela.Motor()->GravarCamposEditados(
        Escolha({QStringLiteral("Local"), QStringLiteral("Setor"), QStringLiteral("Valor")}), janela.pnDados));
    QList<int> depois;
    EXPECT_EQ(Linhas(QStringLiteral("pnDados"), &depois), linhas);
    // The ids are compared too: deleting the rows and inserting equal ones would pass the check
    // above but not this one.
    EXPECT_EQ(depois, antes);
    // Rebuilding makes the engine lay the panel out from the placements it holds. Had it taken
    // over the refused choice before the write succeeded, Local would appear now.
    janela.Motor()->AcrescentarComponentesNoPainel2(janela.pnDados, false);
    EXPECT_EQ(Mostrados(janela.pnDados), mostrados) << "the placements stay those of the stored rows";
}

TEST_F(CamposParaExibicao, PainelMostraOsCamposEscolhidosNaReconstrucaoENaProximaAbertura)
{
    CamposNoPainel({QStringLiteral("Cor"), QStringLiteral("Valor")});
    {
        // This window lives in its own block, so it is destroyed before the next one opens. What
        // the second one shows can then come from the stored rows alone.
        TEdicaoFrenteExibida janela(5);
        janela.show();
        EXPECT_EQ(Mostrados(janela.pnDados), (QStringList{QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeValorEmFrente")}));
        // One choice covers the cases together: Prazo and Fase are new, Cor moves from first to
        // second place, and Valor is left out.
        janela.Motor()->GravarCamposEditados(Escolha({QStringLiteral("Prazo"), QStringLiteral("Cor"), QStringLiteral("Fase")}),
                                             janela.pnDados);
        janela.Motor()->AcrescentarComponentesNoPainel2(janela.pnDados, false);
        const QStringList esperados = {QStringLiteral("edDePrazoEmFrente"), QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeFaseEmFrente")};
        EXPECT_EQ(Mostrados(janela.pnDados), esperados) << "each once, the field left out gone";
        auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("lbDaEdDePrazoEmFrente"));
        ASSERT_TRUE(rotulo);
        // The title in the choice wins over the "Prazo da frente" of CampoAgr.
        EXPECT_EQ(rotulo->text(), QStringLiteral("Escolhido Prazo"));
        // The window's own controls stay where they were.
        EXPECT_EQ(janela.lblObs->parentWidget(), janela.pnDados);
        EXPECT_EQ(janela.edLocal->parentWidget(), janela.pnDados);
        // A second rebuild changes nothing.
        janela.Motor()->AcrescentarComponentesNoPainel2(janela.pnDados, false);
        // Controls of the previous build must be removed or reused, otherwise a field would be
        // listed twice here.
        EXPECT_EQ(Mostrados(janela.pnDados), esperados);
    }
    // No write and no explicit rebuild on this window: opening it is enough to apply the stored
    // choice, in the stored order.
    TEdicaoFrenteExibida outra(5);
    outra.show();
    EXPECT_EQ(Mostrados(outra.pnDados),
              (QStringList{QStringLiteral("edDePrazoEmFrente"), QStringLiteral("edDeCorEmFrente"), QStringLiteral("edDeFaseEmFrente")}));
}

// A grid on the panel keeps its hidden column editors when the panel is built again, and a
// grid built again shows each of its fields once.
TEST_F(CamposParaExibicao, GradeReconstruidaMostraCadaCampoUmaVez)
{
    CamposNoPainel({QStringLiteral("Prazo")});
    // For a grid, Painel holds the grid's object name, so the name given to the control below has
    // to be the same.
    Criar(QStringLiteral("INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) VALUES "
                         "(5, 'grdFrente', 'Campo editado', 'Tabela=Frente,Campo=Cor', 10), "
                         "(5, 'grdFrente', 'Campo editado', 'Tabela=Frente,Campo=Valor', 20);"));
    TEdicaoFrenteExibida janela(5);
    // The grid is named, parented and bound before the window is shown, because its columns are
    // expected right after opening.
    auto *grade = new ui::DatasetGrid(&janela);
    grade->setObjectName(QStringLiteral("grdFrente"));
    ui::setParentControl(grade, janela.pnDados);
    ui::setBounds(grade, QRect(300, 100, 400, 120));
    grade->setDataSource(&janela.dtsTabelaEdicao);
    janela.show();
    auto colunas = [&] {
        QStringList campos;
        // An entry of selected() is a line of tab-separated parts, and the first part is the field
        // name.
        for (const QString &entrada : grade->selected())
            campos << entrada.section(u'\t', 0, 0);
        return campos.join(u' ');
    };
    // Searches the whole window, hidden controls included, so a second editor made by a rebuild
    // would count as 2.
    auto editores = [&] { return janela.findChildren<QWidget *>(QStringLiteral("edDeCorEmFrente")).size(); };
    EXPECT_EQ(colunas(), QStringLiteral("Cor Valor"));
    EXPECT_EQ(editores(), 1);
    // Rebuilding pnDados clears the engine's edits from it. The grid's hidden editor has the same
    // kind of name, so a clearing that went by name alone would take it away as well.
    janela.Motor()->AcrescentarComponentesNoPainel2(janela.pnDados, false);
    EXPECT_EQ(editores(), 1) << "the grid's editor is no field of the panel";
    EXPECT_EQ(Mostrados(janela.pnDados), (QStringList{QStringLiteral("edDePrazoEmFrente")}));
    // Here the grid itself is passed as the panel. It is built twice in a row, since columns that
    // are added without first dropping the old ones would give "Cor Valor Cor Valor".
    janela.Motor()->AcrescentarComponentesNoPainel2(grade, false);
    janela.Motor()->AcrescentarComponentesNoPainel2(grade, false);
    EXPECT_EQ(colunas(), QStringLiteral("Cor Valor"));
    EXPECT_EQ(editores(), 1);
    // The grid reads from the record's own dataset, and closing that to rebuild columns would lose
    // the user's place in it.
    EXPECT_TRUE(janela.TabelaEdicao.isActive()) << "the dataset stays open";
}

// What the field-display editor offers on a record window.
TEST_F(CamposParaExibicao, ListaOfereceOsCamposQueAJanelaNaoMostraPorSiMesma)
{
    // One field is placed and the others are not, so the list must hold both kinds: with a place
    // and without.
    CamposNoPainel({QStringLiteral("Cor")});
    TEdicaoFrenteExibida janela(5);
    // A detail of the window, on its master's key.
    db::Dataset etapa(QStringLiteral("qryEtapa"));
    etapa.setConnection(&ModuloDados->Empresa);
    // The parameter has the name of the master's key, and setMasterSource ties it to the window's
    // record. This makes fkFrente the master link, which the list must not offer.
    etapa.setSql(QStringLiteral("select * from EtapaExemplo where fkFrente=:idFrente"));
    etapa.paramByName(QStringLiteral("idFrente")).setType(db::FieldType::Integer);
    etapa.setMasterSource(&janela.dtsTabelaEdicao);
    db::DataSource fonteDaEtapa(&etapa);
    auto *grade = new ui::DatasetGrid(&janela);
    grade->setObjectName(QStringLiteral("grdEtapa"));
    grade->setDataSource(&fonteDaEtapa);
    janela.show();
    // The detail gets its aggregated fields while it is still closed; open comes after.
    janela.Motor()->AcrescentarCamposAgregados(etapa, QStringLiteral("EtapaExemplo"), QStringLiteral("idEtapa"));
    etapa.open();

    TListaExibida lista;
    // A leftover entry: the call must start from an empty list, since "sobra" is not among the
    // keys expected below.
    lista.push_back({QStringLiteral("sobra"), {}, {}});
    janela.Motor()->MontarListaDeCamposParaExibicao(lista);
    QStringList chaves;
    for (const auto &c : lista)
        chaves << c.chave;
    // The record's fields come first, by their Ordem in CampoAgr, then those of the detail.
    // Missing are idFrente and fkFrente as keys, Local because of edLocal, and Nome, which has no
    // CampoAgr row.
    EXPECT_EQ(chaves.join(u' '), QStringLiteral("Frente.Cor Frente.Valor Frente.Fase Frente.Prazo Frente.Setor EtapaExemplo.Descricao"))
        << "no key, no master link, nor the field the window's own edit shows";
    const auto cor = std::find_if(lista.begin(), lista.end(), [](const auto &c) { return c.chave == u"Frente.Cor"; });
    ASSERT_NE(cor, lista.end());
    QWidget *edicao = janela.findChild<QWidget *>(QStringLiteral("edDeCorEmFrente"));
    ASSERT_TRUE(edicao);
    EXPECT_TRUE(cor->definicao.contains(QStringLiteral("Parent=pnDados")));
    // The place is read from the live control, so the tab order is compared with the edit's own
    // and not with a fixed number.
    EXPECT_TRUE(cor->definicao.contains(QStringLiteral("TabOrder=") + QString::number(ui::tabOrder(edicao))));
    // The stored row of Cor names no title, so the one from CampoAgr fills it in.
    EXPECT_TRUE(cor->definicao.contains(QStringLiteral("Titulo=Cor da frente"))) << cor->definicao.join(u'|').toStdString();
    const auto valor = std::find_if(lista.begin(), lista.end(), [](const auto &c) { return c.chave == u"Frente.Valor"; });
    ASSERT_NE(valor, lista.end());
    // A field that is offered but not on a panel has no Parent line, and this is how the two kinds
    // can be told apart.
    EXPECT_FALSE(std::any_of(valor->definicao.begin(), valor->definicao.end(),
                             [](const QString &l) { return l.startsWith(QLatin1String("Parent=")); }));
}

// On a window that is no record window the candidates are its field objects, named by
// dataset and field as an identifier, and the places are set rather than added.
TEST_F(CamposParaExibicao, ListaDeOutraJanelaVemDosObjetosDosCampos)
{
    QWidget janela;
    janela.setObjectName(QStringLiteral("frmPainel"));
    auto *painel = new QWidget(&janela);
    painel->setObjectName(QStringLiteral("pnCampos"));
    TLibCamposAgregados motor(&janela);
    // A plain widget is no window of the system: the engine refuses it, and keeps it.
    EXPECT_THROW(motor.Iniciar(&janela), EErro);
    db::Dataset dados(QStringLiteral("qryFrente"));
    // The fields are added by hand, with no connection or query. "Nota Fiscal" has a space on
    // purpose: its object is found below as qryFrente.NotaFiscal.
    for (const char *campo : {"Cor", "Valor", "Nota Fiscal"})
        dados.addField(QString::fromUtf8(campo), db::FieldType::String, 10);
    db::DataSource fonte(&dados);
    motor.CriarObjetosDosCamposDoDataSet(dados);
    // An old Parent is planted on the object. If the place were added and not set, the filter
    // below would find two Parent lines where it expects the single Parent=pnCampos.
    motor.ObjetosAgregados->ObterObjetoAgregado(QStringLiteral("qryFrente.NotaFiscal"))
        ->Parametros()
        .AssinalarValor(QStringLiteral("Parent"), QStringLiteral("antigo"));
    // Makes an edit on the panel bound to a field, as a designed window would have it.
    auto edicao = [&](const QString &nome, const QString &campo, int ordem) {
        auto *e = new TDBEdicao(painel);
        e->setObjectName(nome);
        e->DefinirDataSource(&fonte);
        e->DefinirDataField(campo);
        ui::setTabOrder(e, ordem);
    };
    // The name tells whose edit it is. edCor has no edDe prefix and counts as the window's own, so
    // Cor leaves the list; edDeNotaFiscal counts as placed by customisation, so its field stays
    // and brings its panel and tab order.
    edicao(QStringLiteral("edCor"), QStringLiteral("Cor"), 0);
    edicao(QStringLiteral("edDeNotaFiscal"), QStringLiteral("Nota Fiscal"), 1);

    TListaExibida lista;
    motor.MontarListaDeCamposParaExibicao(lista);
    // The size is asserted first because the next lines index the list. Valor has no edit and is
    // offered as well, in the order of the dataset's fields.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].chave, QStringLiteral("qryFrente.Valor"));
    EXPECT_EQ(lista[1].chave, QStringLiteral("qryFrente.NotaFiscal"));
    EXPECT_EQ(lista[1].definicao.filter(QStringLiteral("Parent=")), QStringList{QStringLiteral("Parent=pnCampos")});
    EXPECT_TRUE(lista[1].definicao.contains(QStringLiteral("TabOrder=1")));
}

TEST_F(CamposParaExibicao, ControlesFeitosPelaCustomizacao)
{
    // The row adds a panel named SemNome_1, so that name belongs to the customisation from the
    // moment the window opens.
    Criar(QStringLiteral("INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                         "VALUES (5, 'pnDados', 'Acrescentar painel', 'NovoPainel=SemNome_1,Alinhamento=alTop', 10);"));
    TEdicaoFrenteExibida janela(5);
    janela.show();
    struct Caso {
        const char *nome;
        bool agregado;
    };
    // The controls tested are new widgets with nothing but a name, so the answer rests on the
    // name. Case does not matter (semnome_1 is accepted), but the name must be whole: SemNome is
    // not SemNome_1.
    for (const Caso &caso : {Caso{"edDeCorEmFrente", true}, Caso{"lbDaEdDeCorEmFrente", true}, Caso{"SemNome_1", true},
                             Caso{"semnome_1", true}, Caso{"SemNome", false}, Caso{"edLocal", false}}) {
        QWidget controle;
        controle.setObjectName(QString::fromLatin1(caso.nome));
        EXPECT_EQ(janela.Motor()->EhControleAgregado(&controle), caso.agregado) << caso.nome;
    }
}

TEST_F(CamposParaExibicao, RedesenhoGravadoMoveORotuloEIgnoraOControleQueFalta)
{
    {
        TEdicaoFrenteExibida janela(5);
        janela.show();
        // A name in brackets opens the section of a control, and the lines after it apply to that
        // control. The first Left=300 stands before any section and must move nothing; Top=77
        // belongs to a control the panel does not have and is passed over.
        janela.Motor()->GravarRedesenhoDoPainel(
            MontarCommaText({QStringLiteral("Left=300"), QStringLiteral("[lblObs]"), QStringLiteral("Left=120"),
                             QStringLiteral("[lblNada]"), QStringLiteral("Top=77")}),
            janela.pnDados);
        janela.Motor()->AplicarRedesenhoDoPainel(janela.pnDados);
        // Left goes from 10 to 120, while the top, width and height not named in the section keep
        // their designed values.
        EXPECT_EQ(ui::bounds(janela.lblObs), QRect(120, 250, 80, 17));
        EXPECT_EQ(ui::bounds(janela.edLocal).topLeft(), QPoint(100, 250));
        // Saved again, the row is replaced.
        janela.Motor()->GravarRedesenhoDoPainel(MontarCommaText({QStringLiteral("[lblObs]"), QStringLiteral("Left=140")}),
                                                janela.pnDados);
    }
    {
        // A new window starts from the design, with the label at 10. Finding it at 140 shows that
        // the second save replaced the 120 and that opening applies it.
        TEdicaoFrenteExibida janela(5);
        janela.show();
        EXPECT_EQ(ui::bounds(janela.lblObs).left(), 140) << "applied when the window opens";
    }
    // The redesign can be stored in Fonte or in Parametros. Two spaces in Fonte count as blank, so
    // Parametros is read; the quotes around [lblObs] are comma-text quoting and not part of the
    // name.
    Criar(QStringLiteral("UPDATE FormAgr SET Fonte = '  ', Parametros = '\"[lblObs]\",Left=60' "
                         "WHERE Nome = 'Redesenho de painel'"));
    // The redesign was saved twice for this panel, yet there is one row.
    EXPECT_EQ(testes_custom::Contar(QStringLiteral("FormAgr where Nome = 'Redesenho de painel' and Painel = 'pnDados'")), 1);
    TEdicaoFrenteExibida janela(5);
    janela.show();
    EXPECT_EQ(ui::bounds(janela.lblObs).left(), 60) << "a blank Fonte gives the parameters";
}

TEST_F(CamposParaExibicao, ObjetosAgregadosAoPainelVemDepoisDosQueJaEstao)
{
    TEdicaoFrenteExibida janela(5);
    janela.show();
    TLibCamposAgregados &motor = *janela.Motor();
    db::Dataset dados(QStringLiteral("qryCores"));
    for (const char *campo : {"Sigla", "Descricao", "Ativa"})
        dados.addField(QString::fromLatin1(campo), db::FieldType::String, 10);
    // Creates an object per field, named by dataset and field. This has to come first: the calls
    // below find the objects by these names.
    motor.CriarObjetosDosCamposDoDataSet(dados);
    auto ordem = [&](const char *nome) {
        TObjetoAgregado *o = motor.ObjetosAgregados->ObterObjetoAgregado(QString::fromLatin1(nome));
        // Gives the place as "pnDados:10", or an empty string when there is no such object, so a
        // missing object fails the comparison and is not dereferenced.
        return o ? o->ObterParametro(QStringLiteral("Painel")) + u':' + o->ObterParametro(QStringLiteral("Ordem")) : QString();
    };
    // A whole dataset passed in a QVariant puts its fields on the panel in their own order,
    // numbered 10, 20 and 30.
    motor.AgregarObjetoParaExibicao(janela.pnDados, QVariant::fromValue(&dados));
    EXPECT_EQ(ordem("qryCores.Sigla"), QStringLiteral("pnDados:10"));
    EXPECT_EQ(ordem("qryCores.Descricao"), QStringLiteral("pnDados:20"));
    EXPECT_EQ(ordem("qryCores.Ativa"), QStringLiteral("pnDados:30"));
    // Adding an object that is already on the panel moves it to the end: the highest Ordem is 30,
    // so Sigla goes from 10 to 40 and the others keep theirs.
    motor.AgregarObjetoParaExibicao(janela.pnDados, QVariant::fromValue(&dados.field(0)));
    EXPECT_EQ(ordem("qryCores.Sigla"), QStringLiteral("pnDados:40"));
    // By name, with a parameter line; a name no object has changes nothing.
    motor.AgregarObjetoParaExibicao(janela.pnDados, QStringLiteral("QRYCORES.DESCRICAO"), {QStringLiteral("Titulo=Nome da cor")});
    // The name was given in capitals and still finds its object; 40 was the highest, so it gets
    // 50.
    EXPECT_EQ(ordem("qryCores.Descricao"), QStringLiteral("pnDados:50"));
    EXPECT_EQ(motor.ObjetosAgregados->ObterObjetoAgregado(QStringLiteral("qryCores.Descricao"))->ObterParametro(QStringLiteral("Titulo")),
              QStringLiteral("Nome da cor"));
    motor.AgregarObjetoParaExibicao(janela.pnDados, QStringLiteral("qryCores.Nada"));
    // Ativa was not touched by the later calls, so a name without an object neither throws nor
    // renumbers the others.
    EXPECT_EQ(ordem("qryCores.Ativa"), QStringLiteral("pnDados:30"));
}

// A routine of the window puts the record's fields on a panel and shows them.
TEST_F(CamposParaExibicao, RotinaAgregaObjetosEOsExibe)
{
    CamposNoPainel({QStringLiteral("Cor")});
    // The routine's source is stored before the window is built. The doubled quotes are SQL
    // escapes and reach the Pascal code as single ones. The second call passes a parameter line,
    // here a title.
    Criar(QStringLiteral("UPDATE PrgAgr SET Fonte = 'procedure AoAbrir; begin "
                         "pnDados.AgregarObjetoParaExibicao(''TabelaEdicao.Prazo''); "
                         "pnDados.AgregarObjetoParaExibicao(''TabelaEdicao.Nome'', ''Titulo=Nome da frente''); "
                         "pnDados.ExibirObjetos; end; begin end.' WHERE idPrgAgr = 5"));
    TEdicaoFrenteExibida janela(5);
    janela.show();
    // Asserted because the compiler is dereferenced below to run the event by hand.
    ASSERT_TRUE(janela.CompiladorPascal);
    // On opening the record's fields had no objects yet.
    janela.Motor()->CriarObjetosDosCamposDoDataSet(janela.TabelaEdicao);
    // Run again now that the objects exist; the true result tells that the event was found and
    // executed.
    EXPECT_TRUE(janela.CompiladorPascal->ExecutarEvento(QStringLiteral("AoAbrir"), nullptr, false));
    // ExibirObjetos rebuilds the panel from the objects the routine added: they appear in the
    // order of the calls, and the stored placement of Cor is no longer shown.
    EXPECT_EQ(Mostrados(janela.pnDados), (QStringList{QStringLiteral("edDePrazoEmFrente"), QStringLiteral("edDeNomeEmFrente")}));
    auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("lbDaEdDeNomeEmFrente"));
    ASSERT_TRUE(rotulo);
    // Nome has no CampoAgr row to take a title from, so the caption comes from the parameter line
    // of the script. The object is called TabelaEdicao.Nome, yet its controls are named after the
    // entity Frente.
    EXPECT_EQ(rotulo->text(), QStringLiteral("Nome da frente"));
}

}
