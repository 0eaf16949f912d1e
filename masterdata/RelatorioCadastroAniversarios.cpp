/*
 * Lists the registrations whose birthday falls in a period, or prints labels for them, optionally
 * for one class. The options window builds its controls, restores the choices last kept for its
 * kind and, for a preview, creates either the list form or the label form.
 * PrepararTelaDeVisualizacao then sets or blanks the class line in that form's query, and
 * PassarParametros fills in the class and the period; both reach the query through CadastroDaTela.
 * In the list form, a second query follows the current row and fetches that registration's
 * classes. The class text travels through Info, which is what gets stored.
 */
#include "masterdata/RelatorioCadastroAniversarios.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/CampoDeData.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "masterdata/EtiquetaCadastro.h"
#include "masterdata/Etiquetas_p.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace etiquetas;

namespace {

// Counted from 0, the place of the class line in ComandoDoCadastroDosAniversarios.
// PrepararTelaDeVisualizacao uses the same index on the label form's query, so both queries must
// keep their class line there. Adding or removing a line above it in either one means the wrong
// line is overwritten.
const int kLinhaDaClasseDosAniversarios = 9;

// The birthday is the first one on or after the period's start, so a period across the new
// year, or one printed months before or after it, finds every birthday it holds.
const QString kAniversario = QStringLiteral("dbo.BuscaAniversario(DATNASC, :DataIni)");

QStringList ComandoDoCadastroDosAniversarios()
{
    return {QStringLiteral("select * from("),                                                          // 0
            QStringLiteral("select * from("),                                                          // 1
            QStringLiteral("SELECT NUMCAD AS [Número do cadastro],NOMECAD AS Nome,"),                  // 2
            QStringLiteral("IDENT Identificação,CGCCPF as CGCouCPF,INSCEST as Inscrição,"),           // 3
            QStringLiteral("Celular,TELEFONE as Telefone,FAX as Fax,ENDERECO as Endereço,"),           // 4
            QStringLiteral("BAIRRO as Bairro,CIDADE as Cidade,ESTADO as Estado,CEP,"),                // 5
            kAniversario + QStringLiteral(" as Aniversário,"),                                         // 6
            QStringLiteral("CADASTRO.PAIS as País,EMAIL as [E-mail],COMPLEMENTO,ltrim(NUMERO) as Numero"), // 7
            QStringLiteral("FROM TabelasQVR..CADASTRO CADASTRO WHERE"),                                // 8
            LinhaDaClasseDosAniversarios + QStringLiteral("/*Linha 9*/"),                              // 9
            kAniversario + QStringLiteral(" between :DataIni and :DataFim"),                          // 10
            QStringLiteral(")t"),
            QStringLiteral(")t"),
            QStringLiteral("/*WHERE*/")};
}

// What the options offer to filter and order by, without a row.
QString ComandoDosCamposDosAniversarios()
{
    // The aliases are the same as those of the list query. Keep the two in step: a field offered
    // here that the printed query lacks could not be filtered or ordered by there.
    return QStringLiteral("select * from(select * from(SELECT NUMCAD AS [Número do cadastro],NOMECAD AS Nome,"
                          "IDENT Identificação,CGCCPF as CGCouCPF,INSCEST as Inscrição,Celular,TELEFONE as Telefone,"
                          "FAX as Fax,ENDERECO as Endereço,BAIRRO as Bairro,CIDADE as Cidade,ESTADO as Estado,CEP,"
                          "dbo.BuscaAniversario(DATNASC) as Aniversário,PAIS as País,EMAIL as [E-mail],COMPLEMENTO,"
                          "ltrim(NUMERO) as Numero FROM TabelasQVR..CADASTRO WHERE NUMCAD IS NULL)t)t");
}

// Reads a stored ISO date; an empty or malformed text gives `padrao`. The callers pass the date
// the field already shows, so a bad stored value leaves the field as it was.
QDate DataGuardada(const QString &texto, const QDate &padrao)
{
    const QDate d = QDate::fromString(texto, Qt::ISODate);
    return d.isValid() ? d : padrao;
}

// The period's dates read a two-digit year from 1950 on.
QDateEdit *CampoDeDataDosAniversarios(QWidget *dono, const QString &nome)
{
    // With 1950 as the first year of the range, 50 is read as 1950 and 49 as 2049.
    auto *e = new TCampoDeData(dono, 1950);
    e->setObjectName(nome);
    return e;
}

}

// Sets up both queries and the report but opens neither of them: the class line and the parameters
// are still to be settled by the options window.
TRelatorioCadastroAniversariosVisualizacao::TRelatorioCadastroAniversariosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioCadastroAniversariosVisualizacao"));
    // Called with an empty command just for the connection, read-only lock and unlimited timeout;
    // the real text follows as a list, which this helper doesn't accept.
    LigarConsulta(Cadastro, QString());
    Cadastro.setSql(ComandoDoCadastroDosAniversarios());
    LigarConsulta(Classe, QString());
    // LigarConsulta has just put this query on the company connection; CLASSCAD is read from the
    // general one, so the connection is replaced.
    if (ModuloDados)
        Classe.setConnection(&ModuloDados->Geral);
    Classe.setSql(QStringLiteral("select Classe FROM CLASSCAD WHERE NUMCAD=:NUMCAD order by Classe"));
    // The type is declared because the value may be a null QVariant, which carries no type of its
    // own.
    Classe.paramByName(QStringLiteral("NUMCAD")).setType(db::FieldType::Integer);
    // Reloads the classes for the current registration. When Cadastro is closed or empty, NUMCAD
    // becomes null, the comparison matches nothing and Classe ends up empty instead of keeping the
    // previous person's classes. The number is looked up by its alias, so renaming that column
    // would silently empty the classes. A tag of -1 on Classe switches this off.
    auto seguir = [this](db::Dataset &d) {
        if (Classe.tag() == -1)
            return;
        db::Field *numero = d.findField(QStringLiteral("Número do cadastro"));
        Classe.close();
        Classe.paramByName(QStringLiteral("NUMCAD")).setValue(numero && d.isActive() && !d.isEmpty() ? numero->value() : QVariant());
        Classe.open();
    };
    // Opening covers the first row and an empty result, scrolling the later rows. The handlers are
    // chained so that those already attached are kept.
    Cadastro.afterOpen.chain(seguir);
    Cadastro.afterScroll.chain(seguir);
    Consultas << &Cadastro << &Classe;
    UsarComoPrincipal(Relatorio, Cadastro);
    Relatorio.addDataset(QStringLiteral("frpClasse"), Classe);
    CarregarModeloDoPrograma(QStringLiteral("RelatorioCadastroAniversarios"), Relatorio);
}

// The order matters: controls are created and filled, then signals connected, then the window
// named by kind, and only then are stored options restored, since they are looked up under that
// name.
TRelatorioCadastroAniversarios::TRelatorioCadastroAniversarios(QWidget *dono, const QString &tipo,
                                                               std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QStringLiteral("RelatorioCadastroAniversarios"));
    setWindowTitle(QStringLiteral("Cadastro: Aniversários"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Campos has no command until this call, so it must come before the open.
    CamposBeforeOpen();
    Campos.open();

    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    cbxFiltraClasse = new QCheckBox(QStringLiteral("Mostrar apenas esta classe :"), pgnOpcoes);
    cbxFiltraClasse->setObjectName(QStringLiteral("cbxFiltraClasse"));
    edtClasse = new QComboBox(pgnOpcoes);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    edtClasse->setEditable(true);
    edtClasse->setEnabled(false);
    // Without the general database the list stays empty, but the combo is editable and a class can
    // still be typed.
    if (ModuloDados && ModuloDados->Geral.isConnected()) {
        db::Dataset qryClasse(QStringLiteral("qryClasse"));
        qryClasse.setConnection(&ModuloDados->Geral);
        qryClasse.setLockType(db::LockType::ReadOnly);
        qryClasse.setSql(QStringList{QStringLiteral("SELECT Nome "), QStringLiteral("From Classe "), QStringLiteral("Order By Nome")});
        qryClasse.open();
        for (qryClasse.first(); !qryClasse.eof(); qryClasse.next())
            edtClasse->addItem(qryClasse.field(0).asString());
    }
    // Qt selects the first item added to an empty combo, so the selection and text are cleared to
    // show no class. This happens before edtClasseChange is connected and so leaves Info
    // untouched.
    edtClasse->setCurrentIndex(-1);
    edtClasse->setEditText(QString());
    auto *lblDe = new QLabel(QStringLiteral("De:"), pgnOpcoes);
    lblDe->setObjectName(QStringLiteral("lblDataIni"));
    auto *lblAte = new QLabel(QStringLiteral("Até:"), pgnOpcoes);
    lblAte->setObjectName(QStringLiteral("lblDataFim"));
    edtDataIni = CampoDeDataDosAniversarios(pgnOpcoes, QStringLiteral("edtDataIni"));
    edtDataFim = CampoDeDataDosAniversarios(pgnOpcoes, QStringLiteral("edtDataFim"));
    lblDe->setBuddy(edtDataIni);
    lblAte->setBuddy(edtDataFim);
    // Without a grid layout the controls still exist as children of the page; they are just not
    // placed, and the code below can use them either way.
    if (grade) {
        grade->addWidget(cbxFiltraClasse, 4, 0);
        grade->addWidget(edtClasse, 5, 0);
        auto *periodo = new QGridLayout;
        periodo->addWidget(lblDe, 0, 0);
        periodo->addWidget(lblAte, 0, 1);
        periodo->addWidget(edtDataIni, 1, 0);
        periodo->addWidget(edtDataFim, 1, 1);
        grade->addLayout(periodo, 6, 0);
    }
    connect(cbxFiltraClasse, &QCheckBox::toggled, this, &TRelatorioCadastroAniversarios::cbxFiltraClasseClick);
    connect(edtClasse, &QComboBox::editTextChanged, this, &TRelatorioCadastroAniversarios::edtClasseChange);
    pnlCampos->hide();

    if (Tipo == u"Relatorio") {
        setWindowTitle(QStringLiteral("Relatório - Aniversários"));
        setObjectName(CriarIdentificadorValido(nullptr, objectName() + QStringLiteral("Rel")));
    } else {
        setWindowTitle(QStringLiteral("Etiqueta - Aniversários"));
        setObjectName(CriarIdentificadorValido(nullptr, objectName() + QStringLiteral("Etq")));
        pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
        cbxUsarModelo->move(20, 29);
        edtModelo->move(20, 46);
        btnEditarModelo->move(20, 71);
    }
    // Kept per kind: the window's name tells the list from the labels.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // Each entry pairs a key with a getter for saving and a setter for restoring. The keys name
    // the stored values, so renaming one loses what users have saved.
    MemoriaLocal.addBoolean(QStringLiteral("cbxFiltraClasse.Checked"), [this] { return cbxFiltraClasse->isChecked(); },
                            [this](bool v) { cbxFiltraClasse->setChecked(v); });
    MemoriaLocal.addStrings(QStringLiteral("Info.Strings"), [this] { return Info; },
                            [this](const QStringList &v) { Info = v; });
    MemoriaLocal.addText(QStringLiteral("edtDataIni.Date"), [this] { return edtDataIni->date().toString(Qt::ISODate); },
                         [this](const QString &v) { edtDataIni->setDate(DataGuardada(v, edtDataIni->date())); });
    MemoriaLocal.addText(QStringLiteral("edtDataFim.Date"), [this] { return edtDataFim->date().toString(Qt::ISODate); },
                         [this](const QString &v) { edtDataFim->setDate(DataGuardada(v, edtDataFim->date())); });
    // The number suffix is dropped so that several open windows of one kind share a single set of
    // options.
    MemoriaLocal.beforeRestore = [this] { MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName())); };
    MemoriaLocal.afterRestore = [this] { MemoriaLocalRestorePlacement(); };
    Inicializar();
    RestaurarMemorias();
    MemoriaLocal.restore();
    // toggled fires only on a change of state, so the class field is brought in line once more
    // whatever the restore did.
    cbxFiltraClasseClick();
}

void TRelatorioCadastroAniversarios::MemoriaLocalRestorePlacement()
{
    QString classe;
    // "Classe=" has 7 characters, so "Classe=Aluno" gives "Aluno". With no such entry the text is
    // empty; with several, the last one counts.
    for (const QString &par : std::as_const(Info))
        if (par.startsWith(QStringLiteral("Classe=")))
            classe = par.mid(7);
    // Must stay after the loop: changing the text runs edtClasseChange, which removes from and
    // appends to the Info being walked.
    edtClasse->setEditText(classe);
}

void TRelatorioCadastroAniversarios::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    // beforeRestore doesn't run on a save, so the name is set again here, by the same rule, or the
    // options would not be found next time.
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

void TRelatorioCadastroAniversarios::cbxFiltraClasseClick()
{
    edtClasse->setEnabled(cbxFiltraClasse->isChecked());
}

void TRelatorioCadastroAniversarios::edtClasseChange()
{
    // The old entry goes before the new one is added, so Info holds a single class entry and its
    // other lines survive. An emptied field leaves "Classe=", which reads back as no text.
    Info.erase(std::remove_if(Info.begin(), Info.end(), [](const QString &p) { return p.startsWith(QStringLiteral("Classe=")); }),
               Info.end());
    Info << QStringLiteral("Classe=") + edtClasse->currentText();
}

void TRelatorioCadastroAniversarios::CamposBeforeOpen()
{
    // In this variant the window also offers Turma and Área. The null tests on the key columns
    // keep the unjoined product of the three tables from returning rows; only the column names are
    // wanted.
    if (PersonalizacaoCliente10())
        Campos.setSql(QStringLiteral("Select cadastro.*,Turma,Área from TabelasQVR..cadastro cadastro,turma t,alunosdaturma alt "
                                     "where numcad is null and t.código is null and alt.aluno is null"));
    else
        Campos.setSql(ComandoDosCamposDosAniversarios());
}

QString TRelatorioCadastroAniversarios::DescricaoDasOpcoes()
{
    if (Tipo != u"Relatorio")
        return {};
    QString texto = TRelatorioFrp::DescricaoDasOpcoes();
    // The class is mentioned under the same condition that puts the class line into the query, so
    // the description matches what was filtered.
    if (cbxFiltraClasse->isChecked())
        texto += QStringLiteral("\r\nMostrar apenas ") + edtClasse->currentText();
    texto += QStringLiteral("\r\nAniversários de ") + edtDataIni->text() + QStringLiteral(" até ") + edtDataFim->text();
    return texto;
}

TVisualizacaoDeRelatorio *TRelatorioCadastroAniversarios::CriarTelaDeVisualizacao()
{
    // Must agree with the kind test in the constructor. The form belongs to the main window, not
    // to this options window.
    if (Tipo == u"Relatorio")
        return new TRelatorioCadastroAniversariosVisualizacao(ui::mainWindow());
    return new TEtiquetaCadastroAniversariosVisualizacao(ui::mainWindow());
}

// The two forms are separate classes, each with its own Cadastro, so the right one is found by
// qobject_cast. Gives null for any other form; both callers then do nothing.
db::Dataset *TRelatorioCadastroAniversarios::CadastroDaTela()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (auto *lista = qobject_cast<TRelatorioCadastroAniversariosVisualizacao *>(tela))
        return &lista->Cadastro;
    if (auto *etiqueta = qobject_cast<TEtiquetaCadastroAniversariosVisualizacao *>(tela))
        return &etiqueta->Cadastro;
    return nullptr;
}

void TRelatorioCadastroAniversarios::PrepararTelaDeVisualizacao()
{
    db::Dataset *cadastro = CadastroDaTela();
    if (!cadastro)
        return;
    cadastro->close();
    // Written on every run, not just when the box is ticked, because a reused form may still hold
    // the line from an earlier choice. Blanking it also takes away the CLASSE parameter.
    cadastro->setSqlLine(kLinhaDaClasseDosAniversarios, cbxFiltraClasse->isChecked() ? LinhaDaClasseDosAniversarios : QString());
}

void TRelatorioCadastroAniversarios::PassarParametros()
{
    db::Dataset *cadastro = CadastroDaTela();
    if (!cadastro)
        return;
    // CLASSE is in the query only while the class line is, hence findParam with a check; the
    // period's parameters are always expected and use paramByName.
    if (cbxFiltraClasse->isChecked())
        if (db::Param *p = cadastro->findParam(QStringLiteral("CLASSE")))
            p->setValue(edtClasse->currentText());
    // Both ends go as midnight and between includes both, so a birthday without a time of day on
    // the last date is still counted.
    cadastro->paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    cadastro->paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
}

void MostrarRelatorioCadastroAniversarios(const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioCadastroAniversarios(ui::mainWindow(), tipo, std::move(solicitante)));
}
