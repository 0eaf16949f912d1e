// The program's functions and constants as routines call them, on the real host and a real
// server folder; and who may write the routines and reach the administrator's connection.
#include "Repositorio/script/CompiladorPascal.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"
#include "platform/pascal/Interpreter.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

// Texts read in failures.

namespace {

// A routine with one event that hands back what it computed.
QString RotinaComAoAbrir(const char *corpo)
{
    // The var parameter Saida is how a result leaves the routine, and D is declared for bodies
    // that need a dataset. The unit is called Relatorios whatever name its row in PrgAgr has.
    return QStringLiteral("unit Relatorios;\nprocedure AoAbrir(var Saida: string);\nvar D: TDataSet;\nbegin\n") +
           QString::fromUtf8(corpo) + QStringLiteral("\nend;\nend.");
}

// Gives each test a connected database with two countries, a global unit and a host on a named
// window. Routines are rows of PrgAgr: Inserir writes them, Executar loads and runs them, and
// Avaliar evaluates loose text on the same host.
class FuncoesDoScriptTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Has to come first, because the inserts below go through the connection that ModuloDados
        // holds.
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table Pais (idPais integer primary key, Nome varchar(60))"));
        Criar(QStringLiteral("insert into Pais values (1, 'Brasil'), (2, 'Chile')"));
        Inserir(1, "Globais", QStringLiteral("unit Globais; function Dobro(x: integer): integer; begin Result := x * 2; end; end."),
                "admin");
        // self.objectName reads this name back in the table of expressions. The child called
        // DataSet occupies that name on the window, and the dataset test expects the numbering to
        // start at DataSet1.
        janela.setObjectName(QStringLiteral("Relatorios_3"));
        componente->setObjectName(QStringLiteral("DataSet"));
        compilador = new TCompiladorPascal(&janela);
    }

    void Inserir(int id, const char *nome, const QString &fonte, const char *usuario)
    {
        // Writes the row directly instead of using GravarFonte, so a test can choose who counts as
        // having saved the routine. A null usuario stores a null UsuarioFonte, which stands for a
        // routine saved by no one.
        db::Dataset ins(QStringLiteral("ins"));
        ins.setConnection(&ModuloDados->Empresa);
        ins.setSql(QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte, UsuarioFonte) "
                                  "values (:id, :Nome, 'Pascal', 'Pascal', 'Ativo', :Fonte, :Usuario)"));
        ins.paramByName(QStringLiteral("id")).setValue(id);
        ins.paramByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(nome));
        ins.paramByName(QStringLiteral("Fonte")).setValue(fonte);
        ins.paramByName(QStringLiteral("Usuario")).setValue(usuario ? QVariant(QString::fromUtf8(usuario)) : QVariant());
        ins.execSQL();
    }

    // Loads routine `id` on the window's host and runs its AoAbrir: what it wrote, or its error.
    QString Executar(int id)
    {
        // Stays outside the try, so a routine that fails to load fails the test instead of
        // returning a text. The event is registered just when it is missing, since tests call
        // Executar several times on one host. Its signature is quoted because "var String"
        // contains a blank.
        compilador->CarregarPrograma(id);
        if (!compilador->ObterEventoPeloNome(QStringLiteral("AoAbrir")))
            compilador->AcrescentarEvento(QStringLiteral("AoAbrir"), QStringLiteral("\"Saida=var String\""), &janela, {});
        // The single element is the argument for Saida, and the routine's assignment is read back
        // from it after the run. Compile errors and run errors both come back as text through the
        // same return value, so a test compares one string either way.
        QVariantList saida{QString()};
        try {
            compilador->Compilar();
            compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
        return saida[0].toString();
    }

    // Results are compared as text, so a boolean reads "true" or "false" and a text that yields no
    // value gives an empty string. An error comes back as its message.
    QString Avaliar(const QString &texto)
    {
        try {
            return compilador->AvaliarExpressao(texto).toString();
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
    }

    QDialog janela;
    QObject *componente = new QObject(&janela);
    TCompiladorPascal *compilador = nullptr;
};

// Messages of the routine's errors come with their place; the cases compare what comes before it.
QString SemOLugar(const QString &m)
{
    // Cuts at the unit marker if there is one, otherwise at the line marker. A message with
    // neither comes back whole, so ordinary results can pass through here too.
    for (const char *lugar : {" (unit '", " (linha "}) {
        const qsizetype i = m.indexOf(QLatin1String(lugar));
        if (i >= 0)
            return m.left(i);
    }
    return m;
}

TEST_F(FuncoesDoScriptTest, FuncoesEConstantes)
{
    // The expected company name is read from the table instead of being written here, so the
    // ObterParametro case holds for whatever the test database contains. That case asks for
    // razao_soc in lower case, which shows that the parameter name matches in any case.
    const QString razao = [] {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select RAZAO_SOC from PEMPRESA"));
        q.open();
        return q.fieldByName(QStringLiteral("RAZAO_SOC")).asString();
    }();
    struct Caso {
        const char *expressao;
        QString esperado;
    };
    // In the messages [opc] marks optional parameters, so StringReplace needs three of its four.
    // With both flags 'aAba' turns into xy, xy, b, xy, and the extra 7 in the set changes nothing.
    // Zero is not blank for NuloOuEmBranco, but a text of blanks is. The constants are printed
    // without separators: 1, 3, 4, 0, 1 and 14 make 1340114.
    const Caso casos[] = {
        {"StringReplace('a')", QStringLiteral("Função/Método 'StringReplace(String,String,String,Variant[opc])' tem 3 parâmetro(s) obrigatórios")},
        {"stringreplace('bAba', 'a', 'x')", QStringLiteral("bAbx")},                 // the first, with case
        {"StringReplace('aAba', 'a', 'x', [rfReplaceAll])", QStringLiteral("xAbx")},
        {"StringReplace('bAba', 'a', 'x', [rfIgnoreCase])", QStringLiteral("bxba")},  // the first, in any case
        {"StringReplace('aAba', 'a', 'xy', [rfReplaceAll, rfIgnoreCase, 7])", QStringLiteral("xyxybxy")},
        {"StringReplace('abc', '', 'x', [rfReplaceAll])", QStringLiteral("abc")},
        {"NuloOuEmBranco('  ')", QStringLiteral("true")},
        {"NuloOuEmBranco(0)", QStringLiteral("false")},
        {"NULOOUEMBRANCO(Null)", QStringLiteral("true")},
        {"NuloOuEmBranco(' a ')", QStringLiteral("false")},
        {"NuloOuEmBranco", QStringLiteral("Função/Método 'NuloOuEmBranco(Variant)' tem 1 parâmetro(s) obrigatórios")},
        {"ObterParametro('X')", QStringLiteral("Erro na função 'ObterParametro(String)': Parâmetro 'X' não encontrado")},
        {"ObterParametro('razao_soc')", razao},
        {"CriarForm", QStringLiteral("Erro na função 'CriarForm(String,...)': Esta função deve ter pelo menos um parâmetro contendo o nome do form")},
        {"ObterNomeDoUsuario", QStringLiteral("admin")},
        {"DateToStr(ObterData) = DateToStr(ObterDataHora)", QStringLiteral("true")},
        {"Frac(ObterData)", QStringLiteral("0")},
        {"ValidarInscricaoEstadual('ISENTO', 'SP')", QStringLiteral("0")},
        {"ValidarInscricaoEstadual('ISENTO')", QStringLiteral("Função/Método 'ValidarInscricaoEstadual(String,String)' tem 2 parâmetro(s) obrigatórios")},
        {"IntToStr(ltReadOnly) + IntToStr(ltOptimistic) + IntToStr(LTBATCHOPTIMISTIC) + IntToStr(rfReplaceAll) + "
         "IntToStr(rfIgnoreCase) + IntToStr(_dgMultiSelect)", QStringLiteral("1340114")},
        {"self.objectName", QStringLiteral("Relatorios_3")},
        {"UsarCaption('Países')", QStringLiteral("Erro na função 'UsarCaption(String)': Objeto não contém 'TLibCamposAgregados' vinculado")},
        {"Dobro(21)", QStringLiteral("42")},                                           // on to the global units
        {"CriarEntidade('Pais')", QStringLiteral("Erro na função 'CriarEntidade(String)': Entidades não estão disponíveis: a "
                                                 "customização não foi iniciada neste programa")},
        {"ObterTotalDaColuna('Pais', 'Codigo')", QStringLiteral("Erro na função 'ObterTotalDaColuna(String,String,String[opc])': "
                                                                "Esta função só pode ser usada em rotinas vinculadas a uma entidade")},
    };
    // Without the customisation's entities.
    const auto criador = TCompiladorPascal::DefinirCriadorDeEntidade(nullptr);
    // The checks inside are EXPECT, not ASSERT, so a failing case does not leave the test before
    // the creator is put back below.
    for (const Caso &k : casos) {
        EXPECT_EQ(SemOLugar(Avaliar(QString::fromUtf8(k.expressao))).toStdString(), k.esperado.toStdString()) << k.expressao;
    }
    // The creator is set through a static function and so is shared beyond this host. Without this
    // line later tests would run without entities.
    TCompiladorPascal::DefinirCriadorDeEntidade(criador);
}

TEST_F(FuncoesDoScriptTest, CaixasDeMensagem)
{
    // The value 4 asks for Yes and No, and 256 makes the second button the default. The routine
    // receives the Windows result codes, 7 for No and 6 for Yes.
    presenter.answers = {ui::ModalResult::No};
    EXPECT_EQ(Avaliar(QStringLiteral("MostrarPergunta('Continua?', 4 + 256)")), QStringLiteral("7"));
    ASSERT_EQ(presenter.shown.size(), 1u);
    // This reference points into presenter.shown, which grows with the next message box, so it is
    // read before the next Avaliar and not afterwards.
    const ui::Message &pergunta = presenter.shown[0].message;
    EXPECT_EQ(pergunta.icon, ui::Icon::Question);
    EXPECT_EQ(pergunta.text, QStringLiteral("Continua?"));
    ASSERT_EQ(pergunta.buttons.size(), 2);
    EXPECT_EQ(pergunta.buttons[0].result, ui::ModalResult::Yes);
    EXPECT_EQ(pergunta.defaultButton, ui::ModalResult::No) << "0x100: the second button is the default";

    // Avaliar also takes a whole block, which yields no value and hence an empty text. The two
    // boxes add to the question already recorded, so they sit at positions 1 and 2.
    EXPECT_EQ(Avaliar(QStringLiteral("begin Mostrar('Pronto'); MostrarAdvertencia('Cuidado'); end.")), QString());
    ASSERT_EQ(presenter.shown.size(), 3u);
    EXPECT_EQ(presenter.shown[1].message.caption, QStringLiteral("Informação"));
    EXPECT_EQ(presenter.shown[1].message.icon, ui::Icon::None);
    EXPECT_EQ(presenter.shown[2].message.caption, QStringLiteral("Advertência"));
    EXPECT_EQ(presenter.shown[2].message.text, QStringLiteral("Cuidado"));

    // Inside an event the window's input waits, but the modal box the routine shows takes it.
    Inserir(2, "Relatorios", RotinaComAoAbrir("Saida := IntToStr(MostrarPergunta('Grava?', 4));"), "admin");
    // One field lies on the host's window and the other on a separate dialog, so the same key
    // press can be tried on both.
    auto *daJanela = new QLineEdit(&janela);
    janela.show();
    QDialog caixa;
    auto *daCaixa = new QLineEdit(&caixa);
    // Called while MostrarPergunta waits for its answer, which means that AoAbrir is still
    // running. That is the moment when the window has to hold back input. show() returns at once,
    // whereas exec() would block here.
    presenter.responder = [&](const ui::Message &) -> std::optional<ui::ModalResult> {
        caixa.setModal(true);
        caixa.show();
        for (QLineEdit *campo : {daJanela, daCaixa}) {
            // sendEvent delivers before it returns and does not take ownership, so an event on the
            // stack is enough and each field's text is settled after the loop.
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
            QApplication::sendEvent(campo, &tecla);
        }
        caixa.hide();
        return ui::ModalResult::Yes;
    };
    EXPECT_EQ(Executar(2), QStringLiteral("6"));
    EXPECT_EQ(daCaixa->text(), QStringLiteral("s"));
    EXPECT_EQ(daJanela->text(), QString()) << "the window waits for the routine";
}

// Covers the two functions that need something from outside the host: the engine linked to the
// window for UsarCaption, and a form creator for CriarForm.
TEST_F(FuncoesDoScriptTest, TituloEForms)
{
    // UsarCaption looks for this object on the window. Without it the call fails with "Objeto não
    // contém", as the table of expressions expects.
    auto *lib = new TLibCamposAgregados(&janela);
    // A plain widget is no window of the system: the engine refuses to start on it, but knows it.
    EXPECT_THROW(lib->Iniciar(&janela), EErro);
    lib->DefinirTitulo(QStringLiteral("Relatórios")); // as the window does when its routine starts
    EXPECT_EQ(Avaliar(QStringLiteral("UsarCaption('Países')")), QString());
    // The new caption replaces the title set above, and the window shows it followed by a blank
    // and empty brackets.
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Países []"));

    QString pedido;
    QVariantList recebidos;
    // The lambda captures local variables by reference, so the previous creator has to be put back
    // before this test ends; otherwise a later CriarForm would write to variables that are gone.
    auto antes = TCompiladorPascal::DefinirCriadorDeForm(
        [&](QObject *dono, const QString &nome, const QVariantList &parametros, int quantidade) -> QObject * {
            pedido = nome;
            recebidos = parametros;
            EXPECT_EQ(quantidade, parametros.size());
            // Returning null is how a creator says that it does not know the form; CriarForm turns
            // that into "Form 'Outra' não encontrado".
            if (nome != u"Tela")
                return nullptr;
            // The owner becomes the parent and deletes the form. If dono were not a widget, the
            // cast would give null and the form would have no parent.
            auto *form = new QLineEdit(qobject_cast<QWidget *>(dono));
            form->setObjectName(QStringLiteral("Tela"));
            return form;
        });
    // The first argument selects the form and is not passed on among the parameters; the others
    // arrive in order, the text as text and 7 as a number. The object returned can be used at once
    // in the expression.
    EXPECT_EQ(Avaliar(QStringLiteral("CriarForm('Tela', 'Conta=1', 7).objectName")), QStringLiteral("Tela"));
    EXPECT_EQ(recebidos, (QVariantList{QStringLiteral("Conta=1"), 7}));
    EXPECT_EQ(SemOLugar(Avaliar(QStringLiteral("CriarForm('Outra')"))).toStdString(),
              "Erro na função 'CriarForm(String,...)': Form 'Outra' não encontrado");
    TCompiladorPascal::DefinirCriadorDeForm(std::move(antes));
}

TEST_F(FuncoesDoScriptTest, CriarDataSet)
{
    // Without arguments the dataset is closed and writable, with lock type 3. With a statement it
    // opens at once, on Brasil here. With a parameter list as well it stays closed until the
    // routine sets the values, is read-only with lock type 1, and gives Chile for id 2. Assigning
    // D again does not lose the earlier datasets, and DataSet2 still answers by name at the end.
    Inserir(2, "Relatorios", RotinaComAoAbrir(R"(
  D := CriarDataSet;
  Saida := D.Name + ' ' + IfThen(D.Active, 'aberto', 'fechado') + ' ' + IntToStr(D.LockType);
  D := criardataset('select Nome from Pais order by idPais');
  Saida := Saida + ' | ' + D.Name + ' ' + IfThen(D.Active, 'aberto', 'fechado') + ' ' + D.FieldByName('Nome').AsString;
  D := CriarDataSet('select Nome from Pais where idPais = :id', 'id=I');
  Saida := Saida + ' | ' + D.Name + ' ' + IfThen(D.Active, 'aberto', 'fechado') + ' ' + IntToStr(D.LockType);
  D.ParamByName('id').Value := 2;
  D.Open;
  Saida := Saida + ' ' + D.FieldByName('Nome').AsString + ' ' + DataSet2.FieldByName('Nome').AsString;)"),
            "admin");
    EXPECT_EQ(Executar(2).toStdString(), "DataSet1 fechado 3 | DataSet2 aberto Brasil | DataSet3 fechado 1 Chile Brasil")
        << "a name free among the window's components and the host's datasets, reachable by it afterwards";
}

TEST_F(FuncoesDoScriptTest, CriarDataSetAdmSoDeRotinaDeAdministrador)
{
    // The three routines share this body and differ in UsuarioFonte alone, so the refusals can
    // come from nothing but who saved them. The count is 2, for the rows inserted in SetUp.
    const char *corpo = "D := CriarDataSetAdm('select count(*) as N from Pais'); Saida := D.FieldByName('N').AsString;";
    Inserir(2, "DoAdministrador", RotinaComAoAbrir(corpo), "admin");
    Inserir(3, "DoOperador", RotinaComAoAbrir(corpo), "operador");
    Inserir(4, "DeNinguem", RotinaComAoAbrir(corpo), nullptr);
    const QString recusa = QStringLiteral("Erro na função 'CriarDataSetAdm(String[opc],...)': A conexão do administrador só "
                                          "pode ser usada por rotinas gravadas por um administrador");
    EXPECT_EQ(Executar(2), QStringLiteral("2"));
    EXPECT_EQ(SemOLugar(Executar(3)), recusa);
    EXPECT_EQ(SemOLugar(Executar(4)), recusa);
    // Routine 2 may use the administrator's connection, and it is loaded first to show that a text
    // evaluated on the host does not inherit that right.
    compilador->CarregarPrograma(2);
    EXPECT_EQ(SemOLugar(Avaliar(QStringLiteral("CriarDataSetAdm('select 1').Active"))), recusa)
        << "a text evaluated on the host was saved by no one";
    // Replaces the source in the host without storing it. The event is then run directly, because
    // Executar would load the routine from the table again and undo this. AoAbrir is already
    // registered from the runs above.
    compilador->DefinirFonte(RotinaComAoAbrir(corpo));
    QVariantList saida{QString()};
    QString dado;
    try {
        compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
    } catch (const std::exception &e) {
        dado = MensagemDaExcecao(e);
    }
    EXPECT_EQ(SemOLugar(dado), recusa) << "a text given to the host was saved by no one";

    // Saving the source makes the operator who saved it the one that counts.
    compilador->CarregarPrograma(3);
    // The test is connected as admin, so saving changes UsuarioFonte from operador to admin. The
    // text is the same as before, which makes the saver the one difference between the refusal
    // above and the "2" below.
    compilador->GravarFonte(RotinaComAoAbrir(corpo));
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select UsuarioFonte, Fonte from PrgAgr where idPrgAgr = 3"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("UsuarioFonte")).asString(), QStringLiteral("admin"));
    EXPECT_EQ(compilador->ObterFonte(), RotinaComAoAbrir(corpo)) << "the stored text is the source again";
    EXPECT_EQ(Executar(3), QStringLiteral("2"));
}

// A statement on the administrator's connection runs with the administrator's rights: only a
// routine an administrator saved rewrites it; the company connection's statements are anyone's.
TEST_F(FuncoesDoScriptTest, ComandoNaConexaoDoAdministradorSoDeRotinaDeAdministrador)
{
    // Both datasets start with the same statement and differ in their connection, which is what
    // decides whether a routine may rewrite it. They are added to the host so that routines can
    // reach them by name.
    db::Dataset qryAdm(QStringLiteral("qryAdm")), qryEmpresa(QStringLiteral("qryEmpresa"));
    qryAdm.setConnection(&ModuloDados->EmpresaAdm);
    qryEmpresa.setConnection(&ModuloDados->Empresa);
    for (db::Dataset *q : {&qryAdm, &qryEmpresa}) {
        q->setSql(QStringLiteral("select Nome from Pais where idPais = 1"));
        compilador->AcrescentarDataSet(*q);
    }
    // arg replaces all occurrences of %1, so a single body serves both datasets. The bytes from
    // toUtf8 live until the end of the full statement, after RotinaComAoAbrir has copied them into
    // its result.
    const char *corpo = "%1.SQL.Text := 'select Nome from Pais where idPais = 2'; %1.Open; Saida := %1.FieldByName('Nome').AsString;";
    Inserir(2, "AdmDoAdministrador", RotinaComAoAbrir(QString::fromUtf8(corpo).arg(QStringLiteral("qryAdm")).toUtf8()), "admin");
    Inserir(3, "AdmDoOperador", RotinaComAoAbrir(QString::fromUtf8(corpo).arg(QStringLiteral("qryAdm")).toUtf8()), "operador");
    Inserir(4, "EmpresaDoOperador", RotinaComAoAbrir(QString::fromUtf8(corpo).arg(QStringLiteral("qryEmpresa")).toUtf8()),
            "operador");
    EXPECT_EQ(Executar(2), QStringLiteral("Chile"));
    // The administrator's routine left the dataset open on Chile. Closing it and restoring the
    // first statement lets the check below show that the refused routine changed nothing.
    qryAdm.close();
    qryAdm.setSql(QStringLiteral("select Nome from Pais where idPais = 1"));
    // The Executar in the failure text runs only if the check fails, so normally the routine is
    // tried once.
    EXPECT_TRUE(SemOLugar(Executar(3)).startsWith(
        QStringLiteral("O comando de 'qryAdm' só pode ser alterado por rotinas gravadas por um administrador")))
        << Executar(3).toStdString();
    // The refusal comes before the assignment takes effect, so the statement is still the one for
    // Brasil.
    EXPECT_EQ(qryAdm.sqlText(), QStringLiteral("select Nome from Pais where idPais = 1"));
    EXPECT_EQ(Executar(4), QStringLiteral("Chile"));
}

TEST_F(FuncoesDoScriptTest, SoAdministradoresGravamRotinas)
{
    // Opens the same folder the module is connected to. The login comes first, then a user for it
    // in the Empresa database, then that user's place in the role, as the later calls refer to
    // names made by the earlier ones.
    db::sqlite::Server servidor(pasta);
    servidor.addLogin(QStringLiteral("operador"), QStringLiteral("s3nha"));
    servidor.addUser(QStringLiteral("Empresa"), QStringLiteral("operador"), QStringLiteral("operador"));
    servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), QStringLiteral("operador"));
    // Opens connections separate from the module's, so that both logins are in use side by side
    // and each statement can be tried on one and then on the other.
    auto conectar = [&](const char *login, const QString &senha) {
        auto c = std::make_unique<db::Connection>(QString::fromLatin1(login));
        c->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
                                   .arg(pasta, QString::fromLatin1(login), senha));
        c->open();
        return c;
    };
    auto operador = conectar("operador", QStringLiteral("s3nha"));
    auto admin = conectar("admin", QString::fromLatin1(Senha));
    // Gives the refusal's message, or an empty text when the statement ran. The category is
    // checked too, so an error of another kind, such as a missing table, cannot pass for a denial.
    auto recusa = [&](db::Connection &c, const QString &sql) -> QString {
        try {
            c.execute(sql);
            return {};
        } catch (const db::Error &e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission) << e.message().toStdString();
            return e.message();
        }
    };
    // In this order every statement runs for the administrator; the ordinary login changes nothing.
    const struct {
        const char *sql, *recusa; // empty: allowed to the ordinary login
    } casos[] = {
        {"insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo) values (10, 'X', 'Pascal', 'Pascal')",
         "The INSERT permission was denied on the object 'PrgAgr', database 'Empresa', schema 'dbo'."},
        {"insert into PrgAgrPar (fkPrgAgr, Tabela, Campo) values (10, 'Pais', 'Nome')",
         "The INSERT permission was denied on the object 'PrgAgrPar', database 'Empresa', schema 'dbo'."},
        {"update PrgAgr set Fonte = 'begin end.' where idPrgAgr = 10",
         "The UPDATE permission was denied on the object 'PrgAgr', database 'Empresa', schema 'dbo'."},
        {"delete from PrgAgrPar where fkPrgAgr = 10",
         "The DELETE permission was denied on the object 'PrgAgrPar', database 'Empresa', schema 'dbo'."},
        {"delete from prgagr where idPrgAgr = 10",
         "The DELETE permission was denied on the object 'PrgAgr', database 'Empresa', schema 'dbo'."},
        {"select Fonte from PrgAgr", ""},
        {"insert into Pais (Nome) values ('Peru')", ""},
    };
    // The ordinary login goes first. Its denied insert leaves no row 10, so the administrator's
    // insert does not collide, and the later statements find the row it made. The insert into Pais
    // runs twice without a clash because it leaves idPais for SQLite to fill in. The statement on
    // prgagr shows that the table is matched in any case and reported as PrgAgr.
    for (const auto &k : casos) {
        const QString sql = QString::fromUtf8(k.sql);
        EXPECT_EQ(recusa(*operador, sql).toStdString(), k.recusa) << k.sql;
        EXPECT_EQ(recusa(*admin, sql).toStdString(), "") << "administrators write them: " << k.sql;
    }
}

// A routine's statements run on the operator's own login: an ordinary operator's routine
// does his work, and cannot make him an administrator nor give his group a right. (A dataset
// made with its statement is read-only; one made empty takes the statement and writes.)
TEST_F(FuncoesDoScriptTest, RotinaDeUmOperadorComumNaoEscreveQuemPodeOQue)
{
    // The operator and the three routines are written while still connected as administrator,
    // since an ordinary login may not insert into PrgAgr. All three routines count as saved by
    // admin, so what they may do depends on the login that runs them.
    ModuloDados->ExecutarSQL(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, SUPER) values (2, 'comum', 'N', 'N')"));
    Inserir(2, "Super", RotinaComAoAbrir(R"(
  D := CriarDataSet;
  D.SQL.Text := 'select Numero, SUPER from OPERADOR where NOME = ''comum''';
  D.Open;
  D.Edit;
  D.FieldValues['SUPER'] := 'S';
  D.Post;
  Saida := 'gravado';)"), "admin");
    // Each routine sets Saida after Post, so "gravado" comes back only if the write went through.
    Inserir(3, "Direito", RotinaComAoAbrir(R"(
  D := CriarDataSet;
  D.SQL.Text := 'select Grupo, Sistema, Nome from PERMISS';
  D.Open;
  D.Append;
  D.FieldValues['Grupo'] := 'COMUM';
  D.FieldValues['Sistema'] := 'SF';
  D.FieldValues['Nome'] := 'EdicaoOperadores';
  D.Post;
  Saida := 'gravado';)"), "admin");
    // The counterpart to the two refused routines: the same steps on an ordinary table must
    // succeed. The id 3 follows the two rows from SetUp.
    Inserir(4, "Trabalho", RotinaComAoAbrir(R"(
  D := CriarDataSet;
  D.SQL.Text := 'select idPais, Nome from Pais';
  D.Open;
  D.Append;
  D.FieldValues['idPais'] := 3;
  D.FieldValues['Nome'] := 'Peru';
  D.Post;
  Saida := 'gravado';)"), "admin");
    ConectarComo(QStringLiteral("comum"), QStringLiteral("Senha-Comum-1"));
    // The first host was made under the administrator's connection, so a new one is built for the
    // operator who is now connected.
    delete compilador;
    compilador = new TCompiladorPascal(&janela);
    // The denial may come in the server's English wording or in Portuguese. Leaving out the first
    // letter of "permissão" accepts it with or without a capital.
    for (int rotina : {2, 3}) {
        SCOPED_TRACE(rotina);
        const QString m = Executar(rotina);
        EXPECT_TRUE(m.contains(QLatin1String("permission was denied")) || m.contains(QLatin1String("ermissão negada"))) << m.toStdString();
    }
    EXPECT_EQ(Executar(4), QStringLiteral("gravado"));
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    // Reads the stored state in one row, because an error message alone would not prove that
    // nothing was written. SUPER is still N, PERMISS is empty, and Pais has three rows: two from
    // SetUp and Peru.
    q.setSql(QStringLiteral("select (select SUPER from OPERADOR where Numero = 2) as S, (select count(*) from PERMISS) as P, "
                            "(select count(*) from Pais) as N"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("S")).asString(), QStringLiteral("N"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("P")).asInteger(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asInteger(), 3);
}

} // namespace
