// The lookups of a window's fields: parameters named "<Campo>Em<Tabela>" taking the values of the
// window's datasets, the lookup field they give, the statements refused, the lists of assumed
// values, the masks of the fields and the lookup the dictionary implies.
#include "Repositorio/custom/ConsultasDosCampos.h"
#include "Repositorio/custom/FonteDeTabelas.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/ParametrosDeConsulta.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"

#include <QObject>

namespace {

using testes_custom::Contar;

// An entity object holding the dataset of table Frente.
class EntidadeDaFrente : public QObject, public TFonteDeTabelas {
public:
    // Answers for Frente in any letter case and returns null for other tables, which is how the
    // engine learns that the entity does not hold them.
    db::Dataset *ObterDataSetDaTabela(const QString &tabela) override
    {
        return tabela.compare(QLatin1String("Frente"), Qt::CaseInsensitive) == 0 ? frente : nullptr;
    }
    // Borrowed, not owned: it points to the fixture's dataset and stays null until SetUp fills it
    // in.
    db::Dataset *frente = nullptr;
};

// Gives the tests one window in miniature: an entity, its dataset on Frente and a table of colours
// to look up. The dataset is left closed, because several tests depend on whether it is open when
// the lookup is made.
class ConsultasDosCampos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The Codigo row is what makes the parameter CodigoEmFrente resolvable. ItemEmEstoque has
        // "Em" inside its own name, to test where a parameter name is divided.
        Criar(QStringLiteral(
            "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, ValoresAssumidos) VALUES ('Frente', 'Cor', 'C', 10, 0, 'A,B,C');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('Frente', 'Codigo', 'I', 10, 0);"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('Produtos', 'ItemEmEstoque', 'C', 20, 0);"));
        Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Codigo int null, Cor nvarchar(10) null)"));
        Executar(QStringLiteral("create table Cores (Legenda nvarchar(20) null, Cor nvarchar(10) null, Frente int null)"));
        // Codigo 1 leads to the colours Azul and Branco and Codigo 2 to Cinza, so moving from one
        // row to the other changes the rows of the lookup.
        Executar(QStringLiteral("insert into Frente (Codigo, Cor) values (1, 'A')"));
        Executar(QStringLiteral("insert into Frente (Codigo, Cor) values (2, 'C')"));
        Executar(QStringLiteral("insert into Cores values ('Azul', 'A', 1)"));
        Executar(QStringLiteral("insert into Cores values ('Branco', 'B', 1)"));
        Executar(QStringLiteral("insert into Cores values ('Cinza', 'C', 2)"));
        frente.setConnection(&ModuloDados->Empresa);
        frente.setSql(QStringLiteral("select * from Frente order by Codigo"));
        // The engine reaches the dataset of a table through the owner of the field's dataset, so
        // frente needs an owner that implements TFonteDeTabelas.
        frente.setOwner(&entidade);
        entidade.frente = &frente;
    }

    static void Executar(const QString &tsql) { ModuloDados->Empresa.execute(tsql); }
    // When nothing is thrown the result is "<no error>", so a check for part of a message fails
    // instead of passing on an empty text.
    static QString Erro(const std::function<void()> &f) { return testes_custom::MensagemDe(f, QStringLiteral("<no error>")); }
    // Walks the dataset from the first row and leaves it at the end, so its former position is
    // lost.
    static QStringList Linhas(db::Dataset &d, const QString &campo)
    {
        QStringList linhas;
        for (d.first(); !d.eof(); d.next())
            linhas << d.fieldByName(campo).asString();
        return linhas;
    }

    // Members are destroyed in reverse order, so frente goes before entidade, its owner, and
    // before the engine.
    TLibCamposAgregados motor{nullptr};
    EntidadeDaFrente entidade;
    db::Dataset frente{QStringLiteral("qryFrente")};
};

// Legenda is the text shown and Cor the value matched with the window's field. The parameter
// CodigoEmFrente takes the Codigo of the current row of Frente.
const char *const LookupDeCores = "select Legenda, Cor from Cores where Frente = :CodigoEmFrente order by Legenda";

TEST_F(ConsultasDosCampos, NomesDeParametroDivididosEmColunaETabela)
{
    // Field first, then Em, then table. Accents are removed and the words joined with capitals, so
    // "Ordem de serviço" becomes OrdemDeServico.
    EXPECT_EQ(ObterNomeDeParametroDeConsulta(QStringLiteral("Ordem de serviço"), QStringLiteral("Código")),
              QStringLiteral("CodigoEmOrdemDeServico"));

    struct Caso {
        const char *nome;
        bool achou;
        const char *tabela, *campo, *tipo;
        int tamanho;
    };
    // The rows not found include a name without "Em", one with nothing before it, and one whose
    // table part matches no known table.
    const Caso casos[] = {
        {"CodigoEmFrente", true, "Frente", "Codigo", "I", 10},
        {"CorEmFrente", true, "Frente", "Cor", "C", 10},
        // tried as Item of EstoqueEmProdutos first, which has no such field
        {"ItemEmEstoqueEmProdutos", true, "Produtos", "ItemEmEstoque", "C", 20},
        {"Codigo", false, "", "", "", -1},
        {"EmFrente", false, "", "", "", -1},
        {"CodigoEmFrenteSemFim", false, "", "", "", -1},
    };
    for (const Caso &k : casos) {
        // The outputs start with values that no case expects, which proves that they are
        // overwritten even when nothing is found: texts become empty and numbers -1.
        QString tabela = QStringLiteral("x"), tipo = QStringLiteral("x"), campo = QStringLiteral("x");
        int decimais = 7, tamanho = 7;
        EXPECT_EQ(motor.ObterTabelaCampo(QString::fromUtf8(k.nome), tabela, decimais, tamanho, tipo, campo), k.achou) << k.nome;
        EXPECT_EQ(tabela, QString::fromUtf8(k.tabela)) << k.nome;
        EXPECT_EQ(campo, QString::fromUtf8(k.campo)) << k.nome;
        EXPECT_EQ(tipo, QString::fromUtf8(k.tipo)) << k.nome;
        EXPECT_EQ(tamanho, k.tamanho) << k.nome;
        EXPECT_EQ(decimais, k.achou ? 0 : -1) << k.nome;
    }

    // with both splits known, the first from the left wins
    Criar(QStringLiteral("INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais) VALUES ('EstoqueEmProdutos', 'Item', 'N', 15, 2);"));
    QString tabela, tipo, campo;
    int decimais = 0, tamanho = 0;
    // The same name gave Produtos.ItemEmEstoque above. With the new row, the leftmost division,
    // Item of EstoqueEmProdutos, is a known field and is taken before the second one is tried.
    ASSERT_TRUE(motor.ObterTabelaCampo(QStringLiteral("ItemEmEstoqueEmProdutos"), tabela, decimais, tamanho, tipo, campo));
    EXPECT_EQ(tabela + u'.' + campo, QStringLiteral("EstoqueEmProdutos.Item"));
    // Checks both numbers at once: 15 * 100 + 2 = 1502.
    EXPECT_EQ(tamanho * 100 + decimais, 1502);
}

TEST_F(ConsultasDosCampos, LookupTomaOValorCorrenteEDaOCampoDeLookup)
{
    // The prefix Lkp and the field Cor form the names used below: dsLkpCor for the dataset,
    // cnLkpCor for the component and fnLkpCor for the field. ObterLookupQuery later finds the
    // dataset again by such a name.
    db::Dataset *cores = motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), frente, QStringLiteral("Cor"),
                                                QStringLiteral("Lkp"), true);
    ASSERT_NE(cores, nullptr);
    EXPECT_EQ(cores->name(), QStringLiteral("dsLkpCor"));
    EXPECT_EQ(frente.findChild(QStringLiteral("dsLkpCor")), cores);
    EXPECT_EQ(cores->connection(), &ModuloDados->Empresa) << "the operator's connection, not the administrator's";
    EXPECT_EQ(cores->lockType(), db::LockType::ReadOnly);
    EXPECT_TRUE(cores->isActive());
    EXPECT_TRUE(cores->isEmpty()) << "the window's dataset was closed: the parameter stayed empty";
    db::Field *legenda = frente.findFieldByComponentName(QStringLiteral("cnLkpCor"));
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->fieldName(), QStringLiteral("fnLkpCor"));
    EXPECT_EQ(legenda->kind(), db::FieldKind::Lookup);

    // Opening frente moves its Codigo from no value to 1, which the check reports as a change. The
    // check does not refresh anything: the lookup has to be closed and opened again to take the
    // value, after which it reports no change.
    frente.open();
    EXPECT_TRUE(motor.VerificarSeValorOrigemDeParametroAlteradoLookupQuery(*cores));
    cores->close();
    cores->open();
    EXPECT_FALSE(motor.VerificarSeValorOrigemDeParametroAlteradoLookupQuery(*cores));
    EXPECT_EQ(Linhas(*cores, QStringLiteral("Legenda")), (QStringList{QStringLiteral("Azul"), QStringLiteral("Branco")}));
    // The current row has Cor A, which the lookup translates to Azul. Linhas has just left the
    // lookup at its end, so this does not depend on where its cursor stands.
    EXPECT_EQ(legenda->asString(), QStringLiteral("Azul"));

    // The second row has Codigo 2 and Cor C. Until the lookup is reopened it still holds the
    // colours of Codigo 1, where C does not appear.
    frente.next();
    ASSERT_TRUE(motor.VerificarSeValorOrigemDeParametroAlteradoLookupQuery(*cores));
    cores->close();
    cores->open();
    EXPECT_EQ(legenda->asString(), QStringLiteral("Cinza"));

    // a row being typed gives its own value
    frente.append();
    // The new row is not posted: the lookup takes 1 from the edit buffer and finds Branco for B.
    // The cancel below leaves the table as it was.
    frente.fieldByName(QStringLiteral("Codigo")).setValue(1);
    frente.fieldByName(QStringLiteral("Cor")).setValue(QStringLiteral("B"));
    ASSERT_TRUE(motor.VerificarSeValorOrigemDeParametroAlteradoLookupQuery(*cores));
    cores->close();
    cores->open();
    EXPECT_EQ(legenda->asString(), QStringLiteral("Branco"));
    frente.cancel();

    // whoever moves it, the lookup opens on the operator's connection
    cores->close();
    // Moved on purpose to the administrator's connection; opening must put it back before any row
    // is read.
    cores->setConnection(&ModuloDados->EmpresaAdm);
    cores->open();
    EXPECT_EQ(cores->connection(), &ModuloDados->Empresa);

    // found again by name; a lookup of one column gives no lookup field
    db::Field &cor = frente.fieldByName(QStringLiteral("Cor"));
    // With an empty prefix and no statement the method only searches for a lookup already made for
    // the field, and returns the one created above.
    EXPECT_EQ(motor.ObterLookupQuery(cor, QString(), QString()), cores);
    // A prefix that was not used yet, with no statement to create from, gives null; the next call
    // supplies the statement and the dataset is made.
    EXPECT_EQ(motor.ObterLookupQuery(cor, QStringLiteral("LkpAux"), QString()), nullptr);
    db::Dataset *aux = motor.ObterLookupQuery(cor, QStringLiteral("LkpAux"), QStringLiteral("select Cor from Cores"));
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->name(), QStringLiteral("dsLkpAuxCor"));
    EXPECT_EQ(aux->recordCount(), 3);
    // With a single column there is no second one to show in place of the value, so no lookup
    // field is added.
    EXPECT_EQ(frente.findFieldByComponentName(QStringLiteral("cnLkpAuxCor")), nullptr);
    frente.close();
    db::Dataset *um = motor.CriarLookupQuery(QStringLiteral("select Cor from Cores"), frente, QStringLiteral("Cor"), QStringLiteral("LkpAux"), true);
    ASSERT_NE(um, nullptr);
    EXPECT_EQ(frente.findFieldByComponentName(QStringLiteral("cnLkpAuxCor")), nullptr);

    // made again under the same name: the old dataset and its lookup field go first
    db::Dataset *outra = motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), frente, QStringLiteral("Cor"), QStringLiteral("Lkp"), true);
    ASSERT_NE(outra, nullptr);
    // One child for each prefix, Lkp and LkpAux; a replaced lookup left behind would make it 3.
    EXPECT_EQ(frente.children().size(), 2u);
    int campos = 0;
    for (int i = 0; i < frente.fieldCount(); ++i)
        campos += frente.field(i).componentName() == u"cnLkpCor";
    EXPECT_EQ(campos, 1);
    // The surviving field has to point to the new dataset, since the one it used before has been
    // replaced.
    EXPECT_EQ(frente.findFieldByComponentName(QStringLiteral("cnLkpCor"))->lookupDataset, outra);
}

TEST_F(ConsultasDosCampos, ParametroSemOrigemDaAvisoOuErro)
{
    // a parameter that names no column of a table: the warning, and no lookup
    const QString sql = QStringLiteral("select Legenda, Cor from Cores where Frente = :Codigo");
    // The name Codigo has no "Em<tabela>" part, so it cannot be resolved. The failure is complete:
    // no dataset is left under frente and no lookup field is added to it.
    EXPECT_EQ(motor.CriarLookupQuery(sql, frente, QStringLiteral("Cor"), QStringLiteral("Lkp"), true), nullptr);
    EXPECT_EQ(presenter.texts().value(presenter.texts().size() - 1),
              QStringLiteral("Query de pesquisa '%1' do campo 'Cor' da tabela 'Frente' está com nome de parâmetro inválido. "
                             "O parâmetro deve ser denominado no seguinte formato:<campo>Em<tabela>")
                  .arg(sql));
    EXPECT_TRUE(frente.children().empty());
    EXPECT_EQ(frente.findFieldByComponentName(QStringLiteral("cnLkpCor")), nullptr);

    // the dataset of the table comes from the entity owning the field's dataset, else from the
    // window's entity; a lookup whose owner belongs to nothing cannot know it
    db::Dataset solta(QStringLiteral("qrySolta"));
    solta.setSql(QStringLiteral("select * from Frente"));
    // At this point solta has no owner at all. The error names the step that runs before opening,
    // so by then the lookup dataset has already been created.
    EXPECT_TRUE(Erro([&] { motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), solta, QStringLiteral("Cor"), QStringLiteral("Lkp"), false); })
                    .contains(QStringLiteral("TLibCamposAgregados::DoBeforeLookupQueryOpen")));
    QObject janela;
    // A plain QObject is now the owner, but it does not implement TFonteDeTabelas, so the failure
    // changes from an unknown owner to a dataset not found.
    solta.setOwner(&janela);
    // Removes the dsLkpCor left by the failed opening, so the next attempt starts without it.
    solta.removeChild(*solta.findChild(QStringLiteral("dsLkpCor")));
    const QString semDataSet = Erro([&] {
        motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), solta, QStringLiteral("Cor"), QStringLiteral("Lkp"), false);
    });
    EXPECT_TRUE(semDataSet.startsWith(QStringLiteral("DataSet da tabela 'Frente' não encontrado"))) << semDataSet.toStdString();
    // The window's entity serves as the fallback when the owner cannot supply the table.
    motor.DefinirEntidadeDaJanela(&entidade);
    frente.open();
    db::Dataset *daJanela = motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), solta, QStringLiteral("Cor"), QStringLiteral("Lkp"), false);
    ASSERT_NE(daJanela, nullptr);
    // Codigo is 1 on the first row of Frente, which selects Azul and Branco: two rows.
    EXPECT_EQ(daJanela->recordCount(), 2);
}

TEST_F(ConsultasDosCampos, SoUmSelectEhAceitoComoLookup)
{
    // One case for each way past a plain SELECT: another command, a second statement after a valid
    // one, a select that creates a table, and an update.
    const char *recusados[] = {
        "delete from Cores",
        "select Legenda, Cor from Cores; delete from Cores",
        "select Legenda, Cor into Copia from Cores",
        "update Cores set Cor = 'X'",
    };
    for (const char *sql : recusados) {
        const qsizetype antes = presenter.texts().size();
        EXPECT_EQ(motor.CriarLookupQuery(QString::fromUtf8(sql), frente, QStringLiteral("Cor"), QStringLiteral("Lkp"), true), nullptr) << sql;
        // Each refusal must add exactly one message. This is an assertion that stops the test
        // because the next line reads the last message.
        ASSERT_EQ(presenter.texts().size(), antes + 1) << sql;
        EXPECT_EQ(presenter.texts().last(),
                  QStringLiteral("Query de pesquisa '%1' do campo 'Cor' da tabela 'Frente' foi recusada: a consulta de pesquisa "
                                 "deve ser um único comando SELECT, que apenas lê dados")
                      .arg(QString::fromUtf8(sql)));
        EXPECT_TRUE(frente.children().empty()) << sql;
    }
    // The colours are still three, so neither delete was run.
    EXPECT_EQ(Contar(QStringLiteral("Cores")), 3);
    EXPECT_EQ(motor.CriarLookupQuery(QStringLiteral("  "), frente, QStringLiteral("Cor"), QStringLiteral("Lkp"), true), nullptr);

    // a statement changed after the lookup was made is checked again at each opening
    db::Dataset *cores = motor.CriarLookupQuery(QStringLiteral("select Legenda, Cor from Cores"), frente, QStringLiteral("Cor"),
                                                QStringLiteral("Lkp"), false);
    ASSERT_NE(cores, nullptr);
    // The lookup was made from an accepted statement and changed later, so a check made just at
    // creation would miss it.
    cores->setSql(QStringLiteral("delete from Cores"));
    EXPECT_TRUE(Erro([&] { cores->open(); }).contains(QStringLiteral("único comando SELECT")));
    EXPECT_EQ(Contar(QStringLiteral("Cores")), 3);
}

TEST_F(ConsultasDosCampos, ListasDeValoresAssumidos)
{
    frente.open();
    db::Field &cor = frente.fieldByName(QStringLiteral("Cor"));
    struct Caso {
        const char *valores;
        QStringList linhas;  // empty: no list
    };
    // Empty items are skipped and quotes keep the space in "Azul claro". The rows without a list
    // hold a single item or none; in "i:1,2" the comma still divides the text, giving i:1 and 2.
    const Caso casos[] = {
        {"A,B,C", {"A", "B", "C"}},
        {"A,,B", {"A", "B"}},
        {"\"Azul claro\",B", {"Azul claro", "B"}},
        {"i:1,2", {"i:1", "2"}},
        {"10", {}},
        {"I:1+1", {}},
        {"*Outra", {}},
        {"", {}},
    };
    for (const Caso &k : casos) {
        const QString valores = QString::fromUtf8(k.valores);
        db::Dataset *lista = TLibCamposAgregados::CriarListaDeValoresAssumidos(valores, cor, QStringLiteral("VlAs"));
        // a single value is offered in no drop-down list
        EXPECT_EQ(TLibCamposAgregados::DescartarListaDeUmValor(valores), k.linhas.isEmpty() ? QString() : valores) << k.valores;
        if (k.linhas.isEmpty()) {
            EXPECT_EQ(lista, nullptr) << k.valores;
            continue;
        }
        ASSERT_NE(lista, nullptr) << k.valores;
        EXPECT_EQ(lista->name(), QStringLiteral("dsVlAsCor"));
        // The rows live in memory, so the list needs no connection.
        EXPECT_EQ(lista->connection(), nullptr);
        EXPECT_EQ(Linhas(*lista, QStringLiteral("cnVlAsCor")), k.linhas) << k.valores;
        const db::Field &f = lista->fieldByName(QStringLiteral("cnVlAsCor"));
        EXPECT_TRUE(f.required());
        // The size is that of Cor, the field the list is made for.
        EXPECT_EQ(f.size(), 10);
        EXPECT_EQ(frente.children().size(), 1u) << "made again, the old list goes";
    }
    // The prefix Lkp stands for dsLkpCor, which was not made in this test; a list of assumed
    // values does not answer in its place.
    EXPECT_EQ(motor.ObterLookupQuery(cor, QStringLiteral("Lkp"), QString()), nullptr);
    EXPECT_EQ(motor.ObterLookupQuery(cor, QString(), QString()), frente.findChild(QStringLiteral("dsVlAsCor")));
}

// The chart of accounts in force with a mask field of its own.
class PlanoComMascara : public TPlanoDeContasEmVigor {
public:
    PlanoComMascara()
    {
        // A local dataset with one row stands in for the plan's header, so the mask can be edited
        // without touching the database.
        cabecalho.setLocal(true);
        cabecalho.addField(QStringLiteral("MASCPCONTA"), db::FieldType::String, 30);
        cabecalho.open();
        cabecalho.append();
        // The blanks around the mask are deliberate: the test expects them to be gone from the
        // result.
        cabecalho.fieldByName(QStringLiteral("MASCPCONTA")).setValue(QStringLiteral(" 9.9.XX "));
        cabecalho.post();
    }
    int NumeroDoPlanoDeTrabalho() override { return 1; }
    QString MascaraDoPlanoDeTrabalho() override { return QStringLiteral("9.9.XX"); }
    int NumeroDoPlanoNaData(const QDate &) override { return 1; }
    QString MascaraDoPlanoNaData(const QDate &) override { return QStringLiteral("9.9.XX"); }
    // Hands out a field of the member dataset, so the pointer is good for as long as this object
    // lives.
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override { return &cabecalho.fieldByName(QStringLiteral("MASCPCONTA")); }
    db::Dataset cabecalho{QStringLiteral("qryCabecalho")};
};

TEST_F(ConsultasDosCampos, MascarasDosCampos)
{
    // One value with blanks around it, one null, and a mask for MASCPCONTA that differs from the
    // plan's, so the result shows which source was used.
    Executar(QStringLiteral("update PEMPRESA set MASCFONE = ' 99.99 ', MASCSERV = null, MASCPCONTA = 'X.XX'"));
    // The update went straight to the table; the parameters already open have to be read again to
    // show it.
    ModuloDados->ReabrirParametrosEmpresa();
    struct Caso {
        const char *texto, *mascara;
    };
    // A text can be a mask or the name of a parameter that holds one. In a mask X becomes a and 9
    // stays, so "xx-99" gives "aa-99". Names beginning with MASC are looked up in any letter case,
    // and an unknown or null one gives an empty mask.
    const Caso semPlano[] = {
        {"XXX.XXX", "aaa.aaa"}, {"xx-99", "aa-99"}, {"MASCFONE", "99.99"}, {"mascserv", ""},
        {"MASCNENHUMA", ""},    {"MASCPCONTA", "a.aa"}, {"", ""},
    };
    for (const Caso &k : semPlano)
        EXPECT_EQ(TLibCamposAgregados::ObterMascaraDoCampo(QString::fromUtf8(k.texto)), QString::fromUtf8(k.mascara)) << k.texto;
    EXPECT_EQ(ObterCampoMascaraDoPlanoAtual(QStringLiteral("MASCPCONTA")), nullptr) << "no plan installed";

    PlanoComMascara plano;
    TPlanoDeContasEmVigor *antes = DefinirPlanoDeContas(&plano);
    // The plan's mask now wins over the company's X.XX; it is trimmed and its letters converted,
    // giving 9.9.aa. MASCFONE still comes from the company.
    EXPECT_EQ(TLibCamposAgregados::ObterMascaraDoCampo(QStringLiteral("mascpconta")), QStringLiteral("9.9.aa"));
    EXPECT_EQ(TLibCamposAgregados::ObterMascaraDoCampo(QStringLiteral("MASCFONE")), QStringLiteral("99.99"));
    plano.cabecalho.edit();
    // An emptied plan mask counts as absent, and the search falls back to the company's X.XX, read
    // as a.aa.
    plano.cabecalho.fieldByName(QStringLiteral("MASCPCONTA")).clear();
    plano.cabecalho.post();
    EXPECT_EQ(ObterCampoMascaraDoPlanoAtual(QStringLiteral("MASCPCONTA")), nullptr) << "an empty plan mask is none";
    EXPECT_EQ(TLibCamposAgregados::ObterMascaraDoCampo(QStringLiteral("MASCPCONTA")), QStringLiteral("a.aa"));
    // The installed plan is a pointer to a local of this test, so the former one must be put back
    // before that object is destroyed.
    DefinirPlanoDeContas(antes);
}

TEST_F(ConsultasDosCampos, LookupDoDicionario)
{
    struct Caso {
        const char *tabela, *chave, *descricao, *sql;
    };
    // The accepted row lists the description before the key, orders by the description and puts
    // each name in brackets. The others give no statement: a dotted key, a key equal to the
    // description in any letter case, an empty part, an unknown table, and a name that would close
    // its own bracket.
    const Caso casos[] = {
        {"Estados", "Estado", "Nome", "select [Nome],[Estado] from [Estados] order by [Nome]"},
        {"Estados", "E.Estado", "Nome", ""},
        {"Estados", "Nome", "NOME", ""},
        {"Estados", "Estado", "", ""},
        {"Clientes", "Codigo", "Nome", ""},   // no table of the dictionary
        {"", "Estado", "Nome", ""},
        {"Estados", "Estado", "Nome]; drop table Frente; --", ""},
    };
    for (const Caso &k : casos) {
        TInfoCampoDicionario campo;
        campo.TabelaRelacionada = QString::fromUtf8(k.tabela);
        campo.ChaveEstrangeira = QString::fromUtf8(k.chave);
        campo.DescEstrangeira = QString::fromUtf8(k.descricao);
        EXPECT_EQ(TLibCamposAgregados::MontarLookupQueryDoDicionario(campo), QString::fromUtf8(k.sql)) << k.chave << " " << k.descricao;
    }
}

}

namespace {

// The lookups of a customised dataset follow the rows it opens on.
TEST_F(ConsultasDosCampos, AbrirODataSetReabreSuasPesquisasComParametros)
{
    // Made while frente is closed, so CodigoEmFrente has no value and the lookup starts empty.
    db::Dataset *cores = motor.CriarLookupQuery(QString::fromUtf8(LookupDeCores), frente, QStringLiteral("Cor"),
                                                QStringLiteral("Lkp"), true);
    ASSERT_NE(cores, nullptr);
    EXPECT_TRUE(cores->isEmpty());
    // Registers the dataset with the engine under its table name. This must come before the
    // opening, which is then expected to refresh the lookup.
    motor.AcrescentarInfoTab(QStringLiteral("Frente"), std::make_unique<TInfoTab>(motor, false, frente));
    frente.open();
    // The test neither closes nor opens the lookup itself, as the earlier one had to: opening
    // frente on Codigo 1 is enough to bring in its two colours.
    EXPECT_EQ(Linhas(*cores, QStringLiteral("Legenda")), (QStringList{QStringLiteral("Azul"), QStringLiteral("Branco")}));
}

}
