// The aggregated objects of a window: their parameter lines and the objects these carry, the
// window's list of them with its refusals, the field objects with their definitions, and the
// fields a panel shows when no list of editable fields exists.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/EdicaoComConsulta.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// Builds the argument array from a short list. Values fill it from the front and the slots left
// over stay invalid QVariants. The list must not be longer than the array, as std::copy does not
// check the room.
TArgumentosDoObjeto ArgumentosDoObjeto(std::initializer_list<QVariant> valores)
{
    TArgumentosDoObjeto a;
    std::copy(valores.begin(), valores.end(), a.begin());
    return a;
}

// The message of the error raised, without the place LevantarErro adds; "<none>" when none.
QString ErroDoObjeto(const std::function<void()> &f)
{
    // Only EErro is caught, so an exception of another type still fails the test. The cut is made
    // at the "Arquivo" block alone: "falhou" followed by that block gives "falhou", while details
    // such as "\r\n\r\nObjeto: ..." stay in the text and can be compared.
    try {
        f();
    } catch (const EErro &e) {
        const QString m = e.Mensagem();
        const qsizetype lugar = m.indexOf(QLatin1String("\r\n\r\nArquivo"));
        return lugar < 0 ? m : m.left(lugar);
    }
    return QStringLiteral("<none>");
}

// An object of no particular kind, to see what the base does.
class TObjetoDeTeste : public TObjetoAgregado {
public:
    using TObjetoAgregado::TObjetoAgregado;
    QString ObterTipo() const override { return QStringLiteral("TTeste"); }
    void Acionar(bool automatico) override { acionado = automatico ? 1 : 2; }
    void Iniciar(const TArgumentosDoObjeto &argumentos) override
    {
        // The base must run first, because it turns the arguments into parameters. Before that,
        // ObterParametro would have no 'Falhar' line to read. With "Falhar=Sim" the object raises
        // an error halfway through its start, which the list test uses.
        TObjetoAgregado::Iniciar(argumentos);
        if (ObterParametro(QStringLiteral("Falhar")) == u"Sim")
            LevantarErro(QStringLiteral("falhou"));
    }
    int acionado = 0;
};

TEST(ListaDeParametros, ValoresPorNomeVazioRemoveEObjetosAcompanham)
{
    QObject a, b;
    // Two lines with a name and a value, and one bare text. The object is then attached to the
    // DataSet line under a name in lower case.
    TListaDeParametros destino(QStringList{QStringLiteral("Painel=p1"), QStringLiteral("DataSet=qryA"), QStringLiteral("Solta")});
    destino.AssinalarObjeto(QStringLiteral("dataset"), &a);

    // Traced against destino: PAINEL=p2 takes the place of Painel=p1 along with its spelling, the
    // empty DataSet removes that line, Nova=1 goes to the end, and SemNome and =x are ignored. The
    // bare 'Solta' already in destino is left alone.
    TListaDeParametros origem(QStringList{QStringLiteral("PAINEL=p2"), QStringLiteral("DataSet="), QStringLiteral("Nova=1"),
                                          QStringLiteral("SemNome"), QStringLiteral("=x")});
    origem.AssinalarObjeto(QStringLiteral("Nova"), &b);
    CopiarMatrizDeParametros(origem, destino);
    // Set by name whatever the case, the emptied line gone with its object, nameless lines skipped.
    EXPECT_EQ(destino.Linhas(), (QStringList{QStringLiteral("PAINEL=p2"), QStringLiteral("Solta"), QStringLiteral("Nova=1")}));
    EXPECT_EQ(destino.Objeto(QStringLiteral("nova")).QObjeto(), &b);
    EXPECT_TRUE(destino.Objeto(QStringLiteral("DataSet")).Vazio());

    // Lines of plain texts follow the same rule: a window's fixed parameter replaces the routine's.
    QStringList lista{QStringLiteral("Etapa=Rotina"), QStringLiteral("Versao=2")};
    // Etapa is replaced where it stood, eDocrec is added once although it comes twice, and the
    // empty Versao removes Versao=2. Two lines remain.
    CopiarMatrizDeParametros(QStringList{QStringLiteral("Etapa=Atendimento"), QStringLiteral("eDocrec=true"),
                                         QStringLiteral("eDocrec=true"), QStringLiteral("Versao=")},
                             lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Etapa=Atendimento"), QStringLiteral("eDocrec=true")}));

    // An object that goes first leaves its line empty-handed.
    auto *passageiro = new QObject;
    // The test keeps ownership of this object and deletes it itself. The list has to notice the
    // deletion and answer null, not hand out a dangling pointer.
    destino.AssinalarObjeto(QStringLiteral("Painel"), passageiro);
    delete passageiro;
    EXPECT_EQ(destino.Objeto(QStringLiteral("Painel")).QObjeto(), nullptr);
}

TEST(ObjetoAgregado, IniciarLeOsTextosComoPares)
{
    TObjetoDeTeste objeto(QStringLiteral("obj"));
    QObject outro;
    // Text without quotes ends at the first space, so Titulo becomes 'Valor', while the quoted
    // Legenda keeps its spaces. Texts with no '=' or no name, the number, the loose object and the
    // blank texts add no line. Of the two Ordem values the last, 20, stays. The object's own name
    // and type come after the rest.
    objeto.Iniciar(ArgumentosDoObjeto({QStringLiteral("Titulo=Valor com espaço"), QStringLiteral("\"Legenda=Valor com espaço\""),
                               QStringLiteral("SemIgual"), QStringLiteral("=semNome"), 42, QVariant::fromValue(&outro),
                               QString(), QStringLiteral("   "), QStringLiteral("Ordem=10"), QStringLiteral("Ordem=20")}));
    EXPECT_EQ(objeto.Parametros().Linhas(),
              (QStringList{QStringLiteral("Titulo=Valor"), QStringLiteral("Legenda=Valor com espaço"), QStringLiteral("Ordem=20"),
                           QStringLiteral("NomeDoObjeto=obj"), QStringLiteral("TipoDoObjeto=TTeste")}));
    // The NomeDoObjeto line carries the object itself, so copied parameters can lead back to it. A
    // line that exists without an object gives an empty reference, whereas asking for a line that
    // does not exist raises an error.
    EXPECT_EQ(objeto.ObterObjeto(QStringLiteral("NomeDoObjeto")).QObjeto(), &objeto);
    EXPECT_TRUE(objeto.ObterObjeto(QStringLiteral("Titulo")).Vazio());
    EXPECT_EQ(ErroDoObjeto([&] { objeto.ObterObjeto(QStringLiteral("Grid")); }),
              QStringLiteral("Parâmetro 'Grid' não encontrado no objeto 'obj'"));
}

TEST(ObjetosAgregados, NomesUnicosSemCaixaETipos)
{
    QWidget janela;
    auto *motor = new TLibCamposAgregados(&janela);
    TObjetosAgregados &lista = *motor->ObjetosAgregados;
    // Ownership passes to the list, which becomes the object's parent. The pointer returned is
    // only borrowed.
    TObjetoAgregado *primeiro = lista.IncluirObjetoAgregado(std::make_unique<TObjetoDeTeste>(QStringLiteral("Frente.Cor")), {});
    EXPECT_EQ(primeiro->Motor(), motor);
    EXPECT_EQ(primeiro->parent(), &lista);
    // Names are compared without regard to case, so 'FRENTE.COR' collides with 'Frente.Cor'. The
    // message repeats the name as it was given.
    EXPECT_EQ(ErroDoObjeto([&] { lista.IncluirObjetoAgregado(std::make_unique<TObjetoDeTeste>(QStringLiteral("FRENTE.COR")), {}); }),
              QStringLiteral("Já existe objeto com o nome 'FRENTE.COR'"));
    // One that fails to start is not kept, and its name stays free.
    EXPECT_EQ(ErroDoObjeto([&] {
                  lista.IncluirObjetoAgregado(std::make_unique<TObjetoDeTeste>(QStringLiteral("x")),
                                              ArgumentosDoObjeto({QStringLiteral("Falhar=Sim")}));
              }),
              QStringLiteral("falhou"));
    // Only 'Frente.Cor' counts. Neither the duplicate nor the object that failed to start was
    // kept.
    EXPECT_EQ(lista.Quantidade(), 1);
    EXPECT_EQ(lista.ObterObjetoAgregado(QStringLiteral("frente.cor")), primeiro);
    EXPECT_EQ(lista.ObterObjetoAgregado(QStringLiteral("x")), nullptr);
    EXPECT_EQ(ObterObjetoNomeado(primeiro->Parametros()), primeiro);
    // Same name in the text, but no object attached to the line: the lookup goes by the attached
    // object and does not search for the name.
    EXPECT_EQ(ObterObjetoNomeado(TListaDeParametros(QStringList{QStringLiteral("NomeDoObjeto=Frente.Cor")})), nullptr);

    // The engine makes the four kinds by their exact names, nothing else.
    motor->CriarObjetoAgregado(QStringLiteral("TField"), QStringLiteral("f1"), {});
    motor->CriarObjetoAgregado(QStringLiteral("TField"), QStringLiteral("f2"), {});
    motor->CriarObjetoAgregado(QStringLiteral("TEditConsulta"), QStringLiteral("c1"), {});
    auto *comConsulta = motor->CriarObjetoAgregado(QStringLiteral("TEdicaoComConsulta"), QStringLiteral("e1"), {});
    EXPECT_TRUE(qobject_cast<TEdicaoComConsulta *>(comConsulta));
    // The name 'n' is used for every refused attempt, here and in the TFieldClone checks below. If
    // one of them had been kept, the next would report a repeated name instead of the expected
    // message.
    for (const char *tipo : {"TBotao", "tfield", ""})
        EXPECT_EQ(ErroDoObjeto([&] { motor->CriarObjetoAgregado(QString::fromUtf8(tipo), QStringLiteral("n"), {}); }),
                  QStringLiteral("Objeto '%1' não foi definido").arg(QString::fromUtf8(tipo)));
    // Tabela is asked for before Campo: with neither given the message names Tabela, and with
    // Tabela given it names Campo.
    EXPECT_EQ(ErroDoObjeto([&] { motor->CriarObjetoAgregado(QStringLiteral("TFieldClone"), QStringLiteral("n"), {}); }),
              QStringLiteral("Você deve informar 'Tabela' em parâmetros para o objeto 'TFieldClone'"));
    EXPECT_EQ(ErroDoObjeto([&] {
                  motor->CriarObjetoAgregado(QStringLiteral("TFieldClone"), QStringLiteral("n"), ArgumentosDoObjeto({QStringLiteral("Tabela=Frente")}));
              }),
              QStringLiteral("Você deve informar 'Campo' em parâmetros para o objeto 'TFieldClone'"));
    // Counting ignores the case of the type, although creating an object with 'tfield' was refused
    // above.
    EXPECT_EQ(lista.ContarObjetosDoTipo(QStringLiteral("tfield")), 2);
    EXPECT_EQ(lista.ContarObjetosDoTipo(QStringLiteral("TFieldClone")), 0);
    // The five are Frente.Cor, f1, f2, c1 and e1.
    EXPECT_EQ(lista.Quantidade(), 5);
}

// A window whose datasets the engine finds by name.
class JanelaComObjetos : public QWidget, public TDonoDeDataSets {
public:
    // These are the window's own members, so the pointers are good only while the window lives.
    // The names given to the datasets are the ones that parameters such as DataSet=qryConsulta
    // refer to.
    QList<db::Dataset *> DataSetsDoScript() override { return {&qryFrente, &qryConsulta}; }
    db::Dataset qryFrente{QStringLiteral("qryFrente")};
    db::Dataset qryConsulta{QStringLiteral("qryConsulta")};
};

class ObjetosDaJanela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Only Cor has a field definition. Nome has none on purpose, so the tests can see what an
        // object shows when there is nothing to fill in from the definition.
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, ValoresAssumidos) "
                             "VALUES ('Frente', 'Cor', 'Cor da frente', 'C', 10, 0, 'A,B,C');"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null, Cor nvarchar(10) null)"));
        // The names are chosen for the searches: 'Pr' matches Prédio and Praça, 'Ponte' matches
        // one row. Prédio is inserted before Praça, so ordering by name visibly changes which of
        // them comes first.
        ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome, Cor) values ('Ponte', 'A')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome, Cor) values ('Prédio', 'B')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome, Cor) values ('Praça', 'A')"));
        // Both queries are opened before the tests run, because the tests take fields from them by
        // name and pass those fields to the engine.
        for (db::Dataset *d : {&janela.qryFrente, &janela.qryConsulta}) {
            d->setConnection(&ModuloDados->Empresa);
            d->setSql(QStringLiteral("select * from Frente"));
            d->open();
        }
        motor = new TLibCamposAgregados(&janela);
        // A plain widget is no window of the system: the engine refuses to start on it, but keeps it.
        EXPECT_THROW(motor->Iniciar(&janela), EErro);
    }

    JanelaComObjetos janela;
    TLibCamposAgregados *motor = nullptr;
};

TEST_F(ObjetosDaJanela, ObjetoDeCampoTemADefinicaoDoCampo)
{
    db::Field &cor = janela.qryFrente.fieldByName(QStringLiteral("Cor"));
    // The first argument is the field itself and the texts come after it. DataSet and FieldName
    // are not given here: the object has to work them out from the field.
    TObjetoAgregado *objeto = motor->CriarObjetoAgregado(
        QStringLiteral("TField"), QStringLiteral("Frente.Cor"),
        ArgumentosDoObjeto({QVariant::fromValue(&cor), QStringLiteral("Titulo=Cor"), QStringLiteral("Painel=pnDados")}));
    EXPECT_EQ(qobject_cast<TFieldObj *>(objeto)->Campo(), &cor);
    // What the script gave stays over the definition; the definition fills in the rest.
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("Titulo")), QStringLiteral("Cor"));
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("Tamanho")), QStringLiteral("10"));
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("ValoresAssumidos")), QStringLiteral("A,B,C"));
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("DataSet")), QStringLiteral("qryFrente"));
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("FieldName")), QStringLiteral("Cor"));
    EXPECT_EQ(objeto->ObterParametro(QStringLiteral("TipoDoObjeto")), QStringLiteral("TField"));
    // The definition also has a title, 'Cor da frente'. It must neither replace the given one nor
    // add a second Titulo line.
    EXPECT_EQ(objeto->Parametros().Linhas().filter(QStringLiteral("Titulo=")).size(), 1);

    // Text, number, dataset and plain widget are all refused as the field. The text 'Cor' is not
    // taken as a field name to look up, even though such a column exists. An invalid QVariant is
    // different: it leaves the field open, as the panel test does.
    for (const QVariant &naoCampo : {QVariant(QStringLiteral("Cor")), QVariant(7), QVariant::fromValue(&janela.qryFrente),
                                     QVariant::fromValue<QObject *>(&janela)})
        EXPECT_EQ(ErroDoObjeto([&] { motor->CriarObjetoAgregado(QStringLiteral("TField"), QStringLiteral("x"), ArgumentosDoObjeto({naoCampo})); }),
                  QStringLiteral("Campo para exibição não encontrado"));

    // A clone has no field of the window, just the table and field names, and these are enough to
    // find the definition. No title was given, so the definition's is used.
    TObjetoAgregado *clone = motor->CriarObjetoAgregado(QStringLiteral("TFieldClone"), QStringLiteral("clone"),
                                                        ArgumentosDoObjeto({QStringLiteral("Tabela=Frente"), QStringLiteral("Campo=Cor")}));
    EXPECT_EQ(clone->ObterParametro(QStringLiteral("Titulo")), QStringLiteral("Cor da frente"));
    EXPECT_EQ(clone->ObterParametro(QStringLiteral("Tipo")), QStringLiteral("C"));

    // Every field of a dataset, named after the dataset and the field as an identifier.
    motor->CriarObjetosDosCamposDoDataSet(janela.qryConsulta);
    // The extra one is 'Frente.Cor' from the start of the test. The clone is of another type and
    // is not counted.
    EXPECT_EQ(motor->ObjetosAgregados->ContarObjetosDoTipo(QStringLiteral("TField")), 1 + janela.qryConsulta.fieldCount());
    TObjetoAgregado *nome = motor->ObjetosAgregados->ObterObjetoAgregado(QStringLiteral("qryConsulta.Nome"));
    ASSERT_TRUE(nome);
    EXPECT_EQ(qobject_cast<TFieldObj *>(nome)->Campo(), janela.qryConsulta.findField(QStringLiteral("Nome")));
    // A second run stops at the first column. Its name in the message also shows the identifier
    // form: the column idFrente becomes 'IdFrente'.
    EXPECT_EQ(ErroDoObjeto([&] { motor->CriarObjetosDosCamposDoDataSet(janela.qryConsulta); }),
              QStringLiteral("Já existe objeto com o nome 'qryConsulta.IdFrente'"));
}

TEST_F(ObjetosDaJanela, CamposDoPainelPelosObjetos)
{
    db::Field &cor = janela.qryFrente.fieldByName(QStringLiteral("Cor"));
    auto criar = [&](const char *tipo, const char *nome, TArgumentosDoObjeto a) {
        return motor->CriarObjetoAgregado(QString::fromUtf8(tipo), QString::fromUtf8(nome), a);
    };
    criar("TField", "Frente.Cor", ArgumentosDoObjeto({QVariant::fromValue(&cor)}));
    // The invalid first argument leaves the field slot empty, so the field is found later from the
    // texts. 'qryfrente' is the dataset's name in another case, and the list below shows it as
    // 'qryFrente'.
    criar("TField", "Frente.Nome", ArgumentosDoObjeto({QVariant(), QStringLiteral("Tabela=qryfrente"), QStringLiteral("FieldName=Nome")}));
    // This Ordem is not a number. It counts as 0 and puts the clone ahead of the others.
    criar("TFieldClone", "clone", ArgumentosDoObjeto({QStringLiteral("Tabela=Frente"), QStringLiteral("Campo=Cor"), QStringLiteral("Painel=pnDados"),
                                              QStringLiteral("Ordem=x")}));
    criar("TEditConsulta", "busca", ArgumentosDoObjeto({QVariant(), QStringLiteral("DataSet=qryConsulta"), QStringLiteral("Painel=pnDados"),
                                                QStringLiteral("Ordem=5"), QStringLiteral("Tamanho=30")}));
    criar("TField", "Frente.Outro", ArgumentosDoObjeto({QVariant::fromValue(&cor), QStringLiteral("Painel=pnOutro")}));

    // "Campo editado" rows and the panel's storing place the field objects.
    EXPECT_TRUE(motor->AtribuirLinhaDeCampoEditadoAoObjeto(QStringLiteral("pnDados"), 30, QStringLiteral("Tabela=frente,Campo=cor")));
    EXPECT_FALSE(motor->AtribuirLinhaDeCampoEditadoAoObjeto(QStringLiteral("pnDados"), 10, QStringLiteral("Tabela=Frente,Campo=Nada")));
    // The quotes keep the title whole despite its spaces. The next call, with the name in lower
    // case, must not reach this object, otherwise its order would end up as 40 and not 20.
    motor->AtribuirCampoEditado(QStringLiteral("Frente"), QStringLiteral("Nome"), 20, QStringLiteral("\"Titulo=Nome da frente\""),
                                QStringLiteral("pnDados"));
    motor->AtribuirCampoEditado(QStringLiteral("frente"), QStringLiteral("nome"), 40, {}, QStringLiteral("pnDados")); // exact name only
    // A negative order takes the object off its panel. Both Painel and Ordem disappear, although
    // Painel was given when the object was created, and pnOutro therefore lists nothing at the
    // end.
    motor->AtribuirCampoEditado(QStringLiteral("Frente"), QStringLiteral("Outro"), -1, {}, QStringLiteral("pnOutro"));
    TObjetoAgregado *outro = motor->ObjetosAgregados->ObterObjetoAgregado(QStringLiteral("Frente.Outro"));
    EXPECT_FALSE(outro->Parametros().Contem(QStringLiteral("Painel")));
    EXPECT_FALSE(outro->Parametros().Contem(QStringLiteral("Ordem")));

    // The list comes out by Ordem, 0, 5, 20, 30, and not in the order of creation, which was Cor,
    // Nome, clone, busca.
    const TListaDeCamposEditaveis lista = motor->MontarListaDeCamposParaEditarNoPainel(QStringLiteral("pnDados"), true);
    struct Esperado {
        const char *objeto;
        int ordem;
        const char *tabela;
        // Null for the clone and for the query box, since neither is tied to a field of the
        // window.
        db::Field *campo;
        int tamanho;
    } esperados[] = {
        {"clone", 0, "Frente", nullptr, 10},
        {"busca", 5, "", nullptr, 30},
        {"Frente.Nome", 20, "qryFrente", janela.qryFrente.findField(QStringLiteral("Nome")), 10},
        {"Frente.Cor", 30, "qryFrente", &cor, 10},
    };
    // Stops the test on a wrong count, because the loop below indexes the list up to 3.
    ASSERT_EQ(lista.Quantidade(), 4);
    for (int i = 0; i < 4; ++i) {
        const TCampoEditavel &c = lista[i];
        const Esperado &e = esperados[i];
        EXPECT_EQ(c.ObterParametro(QStringLiteral("NomeDoObjeto")), QString::fromUtf8(e.objeto)) << i;
        EXPECT_EQ(c.ordem, e.ordem) << e.objeto;
        EXPECT_EQ(c.tabela, QString::fromUtf8(e.tabela)) << e.objeto;
        EXPECT_EQ(c.campo, e.campo) << e.objeto;
        EXPECT_EQ(c.tamanho, e.tamanho) << e.objeto;
        EXPECT_EQ(c.painel, QStringLiteral("pnDados"));
        // The copy carries the objects of the lines.
        EXPECT_TRUE(ObterObjetoNomeado(*c.parametros)) << e.objeto;
    }
    // The allowed values come from the definition of Cor. No argument or row gave them.
    EXPECT_EQ(lista[3].valoresAssumidos, QStringLiteral("A,B,C"));
    EXPECT_EQ(lista[2].ObterParametro(QStringLiteral("Titulo")), QStringLiteral("Nome da frente"));
    // The field's own type, where it has a letter; the definition's otherwise.
    EXPECT_EQ(lista[2].ObterParametro(QStringLiteral("Tipo")),
              ObterLetraDoTipoDeCampo(janela.qryFrente.fieldByName(QStringLiteral("Nome")).dataType()));
    EXPECT_EQ(lista[3].ObterParametro(QStringLiteral("Tipo")), QStringLiteral("C"));
    // DataSet was given to 'busca' as text only. Building the list found the window's dataset by
    // that name and attached it to the line.
    EXPECT_EQ(lista[1].parametros->Objeto(QStringLiteral("DataSet")).DataSet(), &janela.qryConsulta);
    EXPECT_EQ(motor->MontarListaDeCamposParaEditarNoPainel(QStringLiteral("pnOutro"), true).Quantidade(), 0);

    // An object whose field or query the window does not have stops the panel.
    criar("TField", "Frente.Sem", ArgumentosDoObjeto({QVariant(), QStringLiteral("Tabela=Nada"), QStringLiteral("Painel=pnFalha")}));
    EXPECT_EQ(ErroDoObjeto([&] { motor->MontarListaDeCamposParaEditarNoPainel(QStringLiteral("pnFalha"), true); }),
              QStringLiteral("Tabela(ou DataSet) não encontrado\r\n\r\nObjeto: Frente.Sem do tipo 'TField'\r\nTabela: Nada\r\nDataSet: "));
    criar("TEditConsulta", "perdida", ArgumentosDoObjeto({QVariant(), QStringLiteral("DataSet=qryNada"), QStringLiteral("Painel=pnFalha2")}));
    EXPECT_EQ(ErroDoObjeto([&] { motor->MontarListaDeCamposParaEditarNoPainel(QStringLiteral("pnFalha2"), true); }),
              QStringLiteral("DataSet para consulta não encontrado\r\n\r\nObjeto: perdida do tipo 'TEditConsulta'\r\nDataSet: qryNada"));
}

TEST_F(ObjetosDaJanela, ConsultaDaCaixaDeEdicao)
{
    auto *caixa = new TDBEdicao(&janela);
    // The dataset passed as first argument ends up attached to the DataSet line, so no name has to
    // be looked up.
    TObjetoAgregado *busca = motor->CriarObjetoAgregado(QStringLiteral("TEditConsulta"), QStringLiteral("busca"),
                                                        ArgumentosDoObjeto({QVariant::fromValue(&janela.qryConsulta)}));
    EXPECT_EQ(busca->ObterObjeto(QStringLiteral("DataSet")).DataSet(), &janela.qryConsulta);
    // Componente accepts an edit box and refuses another kind of widget, here the window. Since
    // the refused call attaches nothing, running the search next fails with the same message.
    EXPECT_EQ(ErroDoObjeto([&] { busca->AssinalarParametro(QStringLiteral("Componente"), QStringLiteral("lbl"), &janela); }),
              QStringLiteral("Linha de código retornou resultado inválido"));
    EXPECT_EQ(ErroDoObjeto([&] { busca->Acionar(false); }), QStringLiteral("Linha de código retornou resultado inválido"))
        << "no edit box yet";
    busca->AssinalarParametro(QStringLiteral("Componente"), QStringLiteral("caixa"), caixa);

    const QString antes = janela.qryConsulta.sqlText();
    caixa->setText(QStringLiteral("Pr"));
    // No Acionamento has been set yet, so the automatic call must leave the SQL exactly as it was.
    busca->Acionar(true);
    EXPECT_EQ(janela.qryConsulta.sqlText(), antes) << "a script's call runs only with Acionamento=Automático";

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key directly, without focus or an event loop. Enter searches even
    // though the automatic call did not, and 'Pr' leaves Prédio and Praça.
    QApplication::sendEvent(caixa, &enter);
    EXPECT_EQ(janela.qryConsulta.recordCount(), 2) << janela.qryConsulta.sqlText().toStdString();

    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Down in the box moves the query's row, from 1 to 2 here, so the user can walk the results
    // without leaving the box.
    QApplication::sendEvent(caixa, &baixo);
    EXPECT_EQ(janela.qryConsulta.recNo(), 2);
    QApplication::sendEvent(caixa, &baixo);
    EXPECT_EQ(janela.qryConsulta.recNo(), 2) << "on the last row the key stays with the box";

    // The value is written in lower case and still counts. From here on the automatic call does
    // search, and 'Ponte' matches a single row.
    busca->AssinalarParametro(QStringLiteral("Acionamento"), QStringLiteral("automático"));
    caixa->setText(QStringLiteral("Ponte"));
    busca->Acionar(true);
    EXPECT_EQ(janela.qryConsulta.recordCount(), 1);

    // A click on a title orders the query by that column, with the box's text still applied.
    auto *grade = new ui::DatasetGrid(&janela);
    // Turned off first, so that finding the buttons on afterwards proves that attaching the grid
    // is what enabled them.
    grade->setTitleButtons(false);
    busca->AssinalarParametro(QStringLiteral("Grid"), QStringLiteral("grade"), grade);
    EXPECT_TRUE(grade->titleButtons());
    caixa->setText(QStringLiteral("Pr"));
    // The signal is emitted by hand in place of a real click. It has to store the column in
    // OrderBy and run the query again with 'Pr', giving two rows with Praça first, although Prédio
    // was inserted before it.
    emit grade->titleClicked(janela.qryConsulta.findField(QStringLiteral("Nome")));
    EXPECT_EQ(busca->ObterParametro(QStringLiteral("OrderBy")), QStringLiteral("Nome"));
    ASSERT_EQ(janela.qryConsulta.recordCount(), 2);
    janela.qryConsulta.first();
    EXPECT_EQ(janela.qryConsulta.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Praça"));
}

TEST_F(ObjetosDaJanela, ATextoDaConsultaVaiComoValorEAOrdemPrecisaSerUmaColuna)
{
    auto *caixa = new TDBEdicao(&janela);
    TObjetoAgregado *busca = motor->CriarObjetoAgregado(QStringLiteral("TEditConsulta"), QStringLiteral("busca"),
                                                        ArgumentosDoObjeto({QVariant::fromValue(&janela.qryConsulta)}));
    busca->AssinalarParametro(QStringLiteral("Componente"), QStringLiteral("caixa"), caixa);

    // A text that would end the literal stays a value: nothing matches it, the statement never holds it.
    const QString hostil = QStringLiteral("x' or 1=1 --");
    caixa->setText(hostil);
    // Acionar with false searches without any Acionamento set. Had the quote closed the literal,
    // the condition would hold for all three rows, so a count of 0 shows that the text was
    // compared as a plain value.
    busca->Acionar(false);
    EXPECT_EQ(janela.qryConsulta.recordCount(), 0);
    EXPECT_FALSE(janela.qryConsulta.sqlText().contains(hostil)) << janela.qryConsulta.sqlText().toStdString();

    // The whole text has to be the name of one column. 'nome' matches Nome in spite of the case,
    // while 'Nome desc' is refused because a direction is not part of a name. The message repeats
    // the refused text in full.
    struct Caso {
        const char *ordem;
        const char *erro;
    } casos[] = {
        {"nome", "<none>"},
        {"Nome desc", "Coluna 'Nome desc' não existe na consulta 'qryConsulta'"},
        {"Nome]; drop table Frente; --", "Coluna 'Nome]; drop table Frente; --' não existe na consulta 'qryConsulta'"},
    };
    caixa->setText(QStringLiteral("Pr"));
    for (const Caso &c : casos) {
        busca->AssinalarParametro(QStringLiteral("OrderBy"), QString::fromUtf8(c.ordem));
        EXPECT_EQ(ErroDoObjeto([&] { busca->Acionar(false); }), QString::fromUtf8(c.erro)) << c.ordem;
    }
    // The query is opened again before counting. The first case had already searched for 'Pr', and
    // two rows instead of all three show that this search is still in place after both refusals.
    janela.qryConsulta.open();
    EXPECT_EQ(janela.qryConsulta.recordCount(), 2) << "a refused order leaves the last search";
}

}
