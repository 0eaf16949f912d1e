// A window's routine calls the program's methods of its datasets, grids and key box on the
// real host, over a real company database.
#include "Repositorio/script/CompiladorPascal.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// The window whose routine is run. The datasets and the data source are members, while the grid
// and the key box are Qt children of the dialog. C++ destroys the members first, and the children
// go later, in the dialog's base destructor.
class JanelaComGrade : public QDialog, public TDonoDeDataSets {
public:
    // Both datasets are given to the script host here. The bodies in the tests call them qryEtapa
    // and qryFiltro, the same names their constructors receive, and the expected error texts quote
    // those names too.
    QList<db::Dataset *> DataSetsDoScript() override { return {&qryEtapa, &qryFiltro}; }
    db::Dataset qryEtapa{QStringLiteral("qryEtapa")};
    db::Dataset qryFiltro{QStringLiteral("qryFiltro")};
    db::DataSource dtsEtapa;
    ui::DatasetGrid *grdEtapas = new ui::DatasetGrid(this);
    TDBChave *edtChave = new TDBChave(this);
};

// GoogleTest builds a new fixture for each test, so a renamed column or a parameter type set by
// one test does not reach the next. Within a single test they do persist, which is why the loops
// below reset them.
class MetodosNoScript : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the table and both datasets need ModuloDados->Empresa
        // connected.
        ModuloConectado::SetUp();
        Criar(QStringLiteral("CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY, Descricao VARCHAR(40), Valor FLOAT);"
                             "INSERT INTO EtapaExemplo VALUES (1, 'Fundação', 10), (2, 'Estrutura', 20), (3, 'Telhado', 30);"));
        // The object names are part of the contract: routines write grdEtapas and edtChave
        // literally, and error texts are compared with the names included.
        janela.setObjectName(QStringLiteral("Frentes"));
        janela.grdEtapas->setObjectName(QStringLiteral("grdEtapas"));
        janela.edtChave->setObjectName(QStringLiteral("edtChave"));
        janela.qryEtapa.setConnection(&ModuloDados->Empresa);
        janela.qryEtapa.setSql(QStringLiteral("select idEtapa, Descricao, Valor from EtapaExemplo where idEtapa >= :CHAVE order by idEtapa"));
        // Bound to 1 before opening, so idEtapa >= 1 lets in all three rows in key order. The test
        // of the marked rows counts on Telhado being the third, at index 2.
        janela.qryEtapa.paramByName(QStringLiteral("CHAVE")).setValue(1);
        janela.qryEtapa.open();
        janela.qryFiltro.setConnection(&ModuloDados->Empresa);
        // qryFiltro is not opened. Its statement is there to give it two parameters, Texto and
        // Minimo, and the tests look at nothing else of it.
        janela.qryFiltro.setSql(QStringLiteral("select * from EtapaExemplo where Descricao = :Texto and Valor > :Minimo"));
        janela.dtsEtapa.setDataset(&janela.qryEtapa);
        janela.grdEtapas->setDataSource(&janela.dtsEtapa);
        // The columns come from the grid's own entries, not from the dataset's fields. Each entry
        // is the field name, a number and the title, parted by tabs. The title Etapa differs from
        // its field Descricao, so a search by title can be told from one by field name.
        janela.grdEtapas->setUseDatasetFields(false);
        janela.grdEtapas->setSelected({QStringLiteral("Descricao\t20\tEtapa"), QStringLiteral("Valor\t10\tValor (R$)"),
                                       QStringLiteral("idEtapa\t5\tNúmero")});
        janela.edtChave->DefinirDataSource(&janela.dtsEtapa);
        compilador = new TCompiladorPascal(&janela);
    }

    // Stores the body as program 1, compiles it and runs it as AoAbrir. The result is what the
    // routine left in Saida, or the error text without its location. An empty string therefore
    // means that nothing failed and that Saida was left alone or empty.
    QString Executar(const QString &corpo)
    {
        db::Dataset gravar(QStringLiteral("gravar"));
        gravar.setConnection(&ModuloDados->Empresa);
        // The delete before the insert lets one test call this many times, each call replacing the
        // row of program 1. The source goes in as a parameter because the bodies hold quoted
        // Pascal strings, which would end an SQL literal early.
        gravar.setSql(QStringLiteral("delete from PrgAgr where idPrgAgr = 1; insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, "
                                     "Status, Fonte, UsuarioFonte) values (1, 'Frentes', 'Pascal', 'Pascal', 'Ativo', :Fonte, 'admin')"));
        // The body is placed between begin and end of the only procedure. L is declared for the
        // bodies that keep an object returned by a method, such as the grid's list of marked rows.
        gravar.paramByName(QStringLiteral("Fonte"))
            .setValue(QStringLiteral("unit Frentes;\nprocedure AoAbrir(var Saida: string);\nvar L: TObject;\nbegin\n") + corpo +
                      QStringLiteral("\nend;\nend."));
        gravar.execSQL();
        // The program is loaded again on each call, since its source has just changed. The event
        // is registered only when the lookup by name finds none, so later calls in the same test
        // use the existing one.
        compilador->CarregarPrograma(1);
        if (!compilador->ObterEventoPeloNome(QStringLiteral("AoAbrir")))
            compilador->AcrescentarEvento(QStringLiteral("AoAbrir"), QStringLiteral("\"Saida=var String\""), &janela, {});
        // One slot for the routine's var parameter. It is passed by pointer, so saida[0] holds
        // what the routine assigned once the event returns, and stays an empty string when the
        // routine assigns nothing.
        QVariantList saida{QString()};
        try {
            // Compiling and running share one try block, so a fault in the source and one raised
            // by a called method both come back as text.
            compilador->Compilar();
            compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
        } catch (const std::exception &e) {
            QString m = MensagemDaExcecao(e);
            // Cuts the message at the place where the error happened, which would vary with the
            // body. The text is shortened at each marker found, so the earliest one wins whatever
            // their order: "Falha (unit 'Frentes') (linha 6)" becomes "Falha".
            for (const char *lugar : {"\r\n\r\nArquivo", " (unit '", " (linha "}) {
                const qsizetype i = m.indexOf(QLatin1String(lugar));
                if (i >= 0)
                    m = m.left(i);
            }
            return m;
        }
        return saida[0].toString();
    }

    // section counts from zero, so 2 is the third part: the entry of the field Valor gives "Valor
    // (R$)". The order of the result is the order of the columns.
    QStringList Titulos() const
    {
        QStringList t;
        for (const QString &e : janela.grdEtapas->selected())
            t << e.section(u'\t', 2, 2);
        return t;
    }

    JanelaComGrade janela;
    TCompiladorPascal *compilador = nullptr;
};

// AssinalarParametro and IniciarParametro show this same signature in their errors. The parts
// marked [opc] may be left out, hence the count of 2 in the message about missing arguments.
const QString AssinaturaDoParametro = QStringLiteral("(String,Variant,String[opc],String[opc])");

TEST_F(MetodosNoScript, OsParametrosDoDataSetTomamOTipoDoValorOuDaLetraEGuardamOQueJaTem)
{
    // Without a letter the type follows the value: 'Ponte' gives String, 7 Integer, 2.5 Float. A
    // third argument decides it instead, as 'I' does for True and 'D' for 'x', and the value
    // itself is stored unconverted. An empty third argument counts as none. The fourth gives the
    // direction: 's' is output, 'Es' both ways and 'E' input, so a lower-case s is understood.
    struct Caso {
        const char *corpo;
        db::FieldType tipo;
        db::ParamDirection direcao;
        QVariant valor;
    } casos[] = {
        {"qryFiltro.AssinalarParametro('Texto', 'Ponte');", db::FieldType::String, db::ParamDirection::Input, QStringLiteral("Ponte")},
        {"qryFiltro.IniciarParametro('Texto', 7);", db::FieldType::Integer, db::ParamDirection::Input, 7},
        {"qryFiltro.AssinalarParametro('Texto', 2.5);", db::FieldType::Float, db::ParamDirection::Input, 2.5},
        {"qryFiltro.AssinalarParametro('Texto', True, 'I');", db::FieldType::Integer, db::ParamDirection::Input, true},
        {"qryFiltro.AssinalarParametro('Texto', 'x', 'D', 's');", db::FieldType::DateTime, db::ParamDirection::Output, QStringLiteral("x")},
        {"qryFiltro.AssinalarParametro('Texto', 'x', '', 'Es');", db::FieldType::String, db::ParamDirection::InputOutput, QStringLiteral("x")},
        {"qryFiltro.AssinalarParametro('Texto', 'x', '', 'E');", db::FieldType::String, db::ParamDirection::Input, QStringLiteral("x")},
    };
    for (const Caso &c : casos) {
        db::Param &p = janela.qryFiltro.paramByName(QStringLiteral("Texto"));
        // The parameter outlives each run and a type it already has is kept. Without this reset,
        // the String left by the first case would still be there when 7 should give Integer.
        p.setType(db::FieldType::Unknown);
        p.setDirection(db::ParamDirection::Input);
        EXPECT_EQ(Executar(QString::fromUtf8(c.corpo)), QString()) << c.corpo;
        // p was taken before the run, so these checks also need the routine to have changed that
        // same parameter object.
        EXPECT_EQ(p.type(), c.tipo) << c.corpo;
        EXPECT_EQ(p.direction(), c.direcao) << c.corpo;
        EXPECT_EQ(p.value(), c.valor) << c.corpo;
    }

    // A type the parameter has is kept, also when the value is one no type comes from.
    janela.qryFiltro.paramByName(QStringLiteral("Minimo")).setType(db::FieldType::Float);
    EXPECT_EQ(Executar(QStringLiteral("qryFiltro.AssinalarParametro('Minimo', True, 'C');")), QString());
    EXPECT_EQ(janela.qryFiltro.paramByName(QStringLiteral("Minimo")).type(), db::FieldType::Float);

    // Two layers refuse a call. Too few arguments are reported with the signature alone, while an
    // error raised inside the method is wrapped with the signature and the name of the dataset it
    // was called on.
    struct Erro {
        const char *corpo;
        QString mensagem;
    } erros[] = {
        {"qryFiltro.AssinalarParametro('Texto');",
         QStringLiteral("Função/Método 'AssinalarParametro") + AssinaturaDoParametro + QStringLiteral("' tem 2 parâmetro(s) obrigatórios")},
        {"qryFiltro.AssinalarParametro('Texto', True);",
         QStringLiteral("Erro no método 'AssinalarParametro") + AssinaturaDoParametro +
             QStringLiteral("' em 'qryFiltro': Tipo do valor do parâmetro não identificado")},
        {"qryFiltro.IniciarParametro('Nada', 1);",
         QStringLiteral("Erro no método 'IniciarParametro") + AssinaturaDoParametro +
             QStringLiteral("' em 'qryFiltro': Parâmetro 'Nada' não encontrado em 'qryFiltro'")},
    };
    for (const Erro &e : erros) {
        // Needed by the case with True: no type comes from a boolean, but a type left on the
        // parameter would be kept and the call would pass, as it does for Minimo above.
        janela.qryFiltro.paramByName(QStringLiteral("Texto")).setType(db::FieldType::Unknown);
        EXPECT_EQ(Executar(QString::fromUtf8(e.corpo)), e.mensagem) << e.corpo;
    }
}

TEST_F(MetodosNoScript, OsCamposDoDataSetRespondemPeloNomeEOsCamposAgregadosPedemOAsterisco)
{
    // A field is reached as if it were a property of the dataset, whatever the case of its name:
    // VALOR finds Valor. The float 10 reads as "10", with no decimals.
    EXPECT_EQ(Executar(QStringLiteral("Saida := qryEtapa.Descricao.AsString + '|' + qryEtapa.VALOR.AsString;")),
              QStringLiteral("Fundação|10"));
    // Neither a method nor a field: the interpreter tells it.
    EXPECT_NE(Executar(QStringLiteral("Saida := qryEtapa.Altura.AsString;")), QString());

    // The engine becomes a child of the window, which owns it from here on and is where findChild
    // gets it below.
    new TLibCamposAgregados(&janela);
    // Refused because the statement of qryEtapa names its columns instead of using an asterisk, so
    // there is no place to add more.
    EXPECT_EQ(Executar(QStringLiteral("qryEtapa.AcrescentarCamposAgregados;")),
              QStringLiteral("Erro no método 'AcrescentarCamposAgregados()' em 'qryEtapa': Não há como agregar campos no DataSet "
                             "'qryEtapa' porque os campos estão explícitos no comando SQL"));
    auto *motor = janela.findChild<TLibCamposAgregados *>();
    // Making the dataset available creates one aggregated object for each of its fields, named
    // dataset.field. It is looked up as qryEtapa.IdEtapa although the statement writes idEtapa.
    EXPECT_EQ(Executar(QStringLiteral("qryEtapa.DisponibilizarParaExibicao;")), QString());
    for (const char *nome : {"qryEtapa.IdEtapa", "qryEtapa.Descricao", "qryEtapa.Valor"})
        EXPECT_TRUE(motor->ObjetosAgregados->ObterObjetoAgregado(QString::fromUtf8(nome))) << nome;
}

TEST_F(MetodosNoScript, AsColunasDaGradeSaoAchadasPeloTitulo)
{
    // Titles match whatever their case: 'etapa' finds Etapa and 'FASE' the column renamed one call
    // earlier. Positions start at zero, so 0 puts Número first, and 9, past the end, puts Etapa
    // last. A title that is not there, such as 'Altura', raises nothing and leaves the list as it
    // was.
    struct Caso {
        const char *corpo;
        QStringList titulos;
    } casos[] = {
        {"grdEtapas.RenomearColuna('etapa', 'Fase');", {"Fase", "Valor (R$)", "Número"}},
        // A field name that is not also a title changes nothing.
        {"grdEtapas.RenomearColuna('Descricao', 'Fase');", {"Etapa", "Valor (R$)", "Número"}},
        {"grdEtapas.RenomearColuna('Etapa', 'Fase'); grdEtapas.RemoverColuna('FASE');", {"Valor (R$)", "Número"}},
        {"grdEtapas.OrdenarColuna('Número', 0);", {"Número", "Etapa", "Valor (R$)"}},
        {"grdEtapas.OrdenarColuna('Etapa', 9);", {"Valor (R$)", "Número", "Etapa"}},
        {"grdEtapas.RemoverColuna('Altura');", {"Etapa", "Valor (R$)", "Número"}},
    };
    const QStringList inicio = janela.grdEtapas->selected();
    for (const Caso &c : casos) {
        // The routine edits the grid's own list, so each case starts again from the saved one;
        // otherwise the second would look for Etapa after it had become Fase.
        janela.grdEtapas->setSelected(inicio);
        EXPECT_EQ(Executar(QString::fromUtf8(c.corpo)), QString()) << c.corpo;
        EXPECT_EQ(Titulos(), c.titulos) << c.corpo;
    }

    janela.grdEtapas->setSelected(inicio);
    // The title leads to the field behind it, and the read-only flag is set on the dataset's field
    // Valor, which is where it is checked.
    EXPECT_EQ(Executar(QStringLiteral("grdEtapas.TornarColunaReadOnly('Valor (R$)', True);")), QString());
    EXPECT_TRUE(janela.qryEtapa.fieldByName(QStringLiteral("Valor")).readOnly());
    EXPECT_EQ(Executar(QStringLiteral("grdEtapas.TornarColunaReadOnly('valor (r$)', False);")), QString());
    EXPECT_FALSE(janela.qryEtapa.fieldByName(QStringLiteral("Valor")).readOnly());
    EXPECT_EQ(Executar(QStringLiteral("grdEtapas.OrdenarColuna('Etapa');")),
              QStringLiteral("Função/Método 'OrdenarColuna(string,int)' tem 2 parâmetro(s) obrigatórios"));

    // A grid over its dataset's fields: their labels are the titles, and the change makes them its own entries.
    janela.grdEtapas->setUseDatasetFields(true);
    // A hidden field gets no entry when the grid takes over its columns, so only two titles are
    // expected afterwards. 'Descricao' is found this time because the field has no other label and
    // its name serves as the title.
    janela.qryEtapa.fieldByName(QStringLiteral("idEtapa")).setVisible(false);
    EXPECT_EQ(Executar(QStringLiteral("grdEtapas.RenomearColuna('Descricao', 'Fase');")), QString());
    EXPECT_FALSE(janela.grdEtapas->useDatasetFields());
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Fase"), QStringLiteral("Valor")}));

    janela.grdEtapas->setSelectedIndex(1);
    EXPECT_EQ(Executar(QStringLiteral("Saida := IntToStr(grdEtapas.SelectedIndex);")), QStringLiteral("1"));
}

TEST_F(MetodosNoScript, AsLinhasMarcadasDaGradeSeContamEMovemODataSet)
{
    // Marking more than one row needs this on; the list starts at zero marks even though the
    // dataset already has a current row.
    janela.grdEtapas->setMultiSelect(true);
    EXPECT_EQ(Executar(QStringLiteral("Saida := IntToStr(grdEtapas.SelectedList.Count);")), QStringLiteral("0"));
    janela.grdEtapas->selectRow(0);
    janela.grdEtapas->selectRow(2);
    // GoTo takes a position among the marks, not a row of the grid. With rows 0 and 2 marked,
    // GoTo(1) goes to the second mark, which is row 2, and the dataset moves to Telhado.
    EXPECT_EQ(Executar(QStringLiteral("L := grdEtapas.SelectedList; L.GoTo(1); Saida := IntToStr(L.Count) + '|' + "
                                      "qryEtapa.FieldByName('Descricao').AsString;")),
              QStringLiteral("2|Telhado"));
    // Two marks have positions 0 and 1, so 2 is the first one refused. The list's name in the
    // message ends with the grid's object name.
    EXPECT_EQ(Executar(QStringLiteral("grdEtapas.SelectedList.GoTo(2);")),
              QStringLiteral("Erro no método 'GoTo(int)' em 'TwwBookmarkListDegrdEtapas': Índice fora dos limites: 2"));
}

TEST_F(MetodosNoScript, AChaveBuscaORegistroDoNumero)
{
    // The dataset is read in the same routine as the search, so it must already be on record 3
    // when BuscarRegistro returns. The number also stays as the text of the box.
    EXPECT_EQ(Executar(QStringLiteral("edtChave.BuscarRegistro(3); Saida := qryEtapa.FieldByName('Descricao').AsString;")),
              QStringLiteral("Telhado"));
    EXPECT_EQ(janela.edtChave->text(), QStringLiteral("3"));
    EXPECT_EQ(Executar(QStringLiteral("edtChave.BuscarRegistro;")),
              QStringLiteral("Função/Método 'BuscarRegistro(int)' tem 1 parâmetro(s) obrigatórios"));
}

} // namespace
