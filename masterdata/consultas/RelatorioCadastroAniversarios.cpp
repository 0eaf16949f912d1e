/*
 * Lists, or prints as labels, the registrations that have a birthday within a chosen period. The
 * window offers a class filter and two dates, keeps the dates in its local memory and works on
 * whichever of the two data forms matches its type. CadastroDaTela hides that difference from the
 * rest of the code. Before printing, PrepararTelaDeVisualizacao sets or empties the class line,
 * and PassarParametros then supplies the class and the period, so the text must be settled before
 * the parameters are filled.
 */
#include "masterdata/consultas/RelatorioCadastroAniversarios.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "masterdata/consultas/EtiquetaCadastro.h"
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

// Holds for the listing's query below and for the birthday labels' query alike, as one call to
// setSqlLine serves both. Moving the line in one of them means moving it in the other.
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
    // The column names repeat those of the listing and of the birthday labels. A filter or order
    // chosen from them has to find the same names in the query that is printed, so a rename must
    // be made in all of these texts.
    return QStringLiteral("select * from(select * from(SELECT NUMCAD AS [Número do cadastro],NOMECAD AS Nome,"
                          "IDENT Identificação,CGCCPF as CGCouCPF,INSCEST as Inscrição,Celular,TELEFONE as Telefone,"
                          "FAX as Fax,ENDERECO as Endereço,BAIRRO as Bairro,CIDADE as Cidade,ESTADO as Estado,CEP,"
                          "dbo.BuscaAniversario(DATNASC) as Aniversário,PAIS as País,EMAIL as [E-mail],COMPLEMENTO,"
                          "ltrim(NUMERO) as Numero FROM TabelasQVR..CADASTRO WHERE NUMCAD IS NULL)t)t");
}

QDate DataGuardada(const QString &texto, const QDate &padrao)
{
    // An empty text or an impossible day such as 2024-02-30 gives an invalid date, and the
    // fallback is returned instead.
    const QDate d = QDate::fromString(texto, Qt::ISODate);
    return d.isValid() ? d : padrao;
}

// The period's dates read a two-digit year from 1950 on.
QDateEdit *CampoDeDataDosAniversarios(QWidget *dono, const QString &nome)
{
    auto *e = new TCampoDeData(dono, 1950);
    e->setObjectName(nome);
    return e;
}

}

TRelatorioCadastroAniversariosVisualizacao::TRelatorioCadastroAniversariosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioCadastroAniversariosVisualizacao"));
    LigarConsulta(Cadastro, QString());
    Cadastro.setSql(ComandoDoCadastroDosAniversarios());
    LigarConsulta(Classe, QString());
    // Set after LigarConsulta, so the classes are read on the Geral connection, whatever was set
    // before.
    if (ModuloDados)
        Classe.setConnection(&ModuloDados->Geral);
    SeguirCadastro(Classe, Cadastro, QStringLiteral("select Classe FROM CLASSCAD WHERE NUMCAD=:NUMCAD order by Classe"));
    Consultas << &Cadastro << &Classe;
    UsarComoPrincipal(Relatorio, Cadastro);
    Relatorio.addDataset(QStringLiteral("frpClasse"), Classe);
    CarregarModeloDoPrograma(QStringLiteral("RelatorioCadastroAniversarios"), Relatorio);
}

TRelatorioCadastroAniversarios::TRelatorioCadastroAniversarios(QWidget *dono, const QString &tipo,
                                                               std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioCadastroBase(dono, tipo, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioCadastroAniversarios"));
    setWindowTitle(QStringLiteral("Cadastro: Aniversários"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Gives Campos its text and so must run before open.
    CamposBeforeOpen();
    Campos.open();

    MontarClasse({QStringLiteral("SELECT Nome "), QStringLiteral("From Classe "), QStringLiteral("Order By Nome")});
    auto *lblDe = new QLabel(QStringLiteral("De:"), pgnOpcoes);
    lblDe->setObjectName(QStringLiteral("lblDataIni"));
    auto *lblAte = new QLabel(QStringLiteral("Até:"), pgnOpcoes);
    lblAte->setObjectName(QStringLiteral("lblDataFim"));
    // The fields are created outside the layout test below, because the memory entries and
    // PassarParametros read them even if the page has no grid.
    edtDataIni = CampoDeDataDosAniversarios(pgnOpcoes, QStringLiteral("edtDataIni"));
    edtDataFim = CampoDeDataDosAniversarios(pgnOpcoes, QStringLiteral("edtDataFim"));
    lblDe->setBuddy(edtDataIni);
    lblAte->setBuddy(edtDataFim);
    // The period gets a small grid of its own, labels above fields, so its two columns fit in one
    // cell of the page's grid.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        auto *periodo = new QGridLayout;
        periodo->addWidget(lblDe, 0, 0);
        periodo->addWidget(lblAte, 0, 1);
        periodo->addWidget(edtDataIni, 1, 0);
        periodo->addWidget(edtDataFim, 1, 1);
        grade->addLayout(periodo, 6, 0);
    }
    AjustarAoTipo(QStringLiteral("Aniversários"));
    PrepararMemoriaLocal();
    // The dates are stored as ISO text, such as 2024-03-15, which reads back the same whatever the
    // display format. The setter passes the field's present date as the fallback, so an unreadable
    // entry leaves the field unchanged. Both entries are added before RestaurarOpcoes, so that
    // they are known when the options are restored.
    MemoriaLocal.addText(QStringLiteral("edtDataIni.Date"), [this] { return edtDataIni->date().toString(Qt::ISODate); },
                         [this](const QString &v) { edtDataIni->setDate(DataGuardada(v, edtDataIni->date())); });
    MemoriaLocal.addText(QStringLiteral("edtDataFim.Date"), [this] { return edtDataFim->date().toString(Qt::ISODate); },
                         [this](const QString &v) { edtDataFim->setDate(DataGuardada(v, edtDataFim->date())); });
    RestaurarOpcoes();
}

void TRelatorioCadastroAniversarios::CamposBeforeOpen()
{
    // Follows the same choice as the general register: one customization offers the register's own
    // columns with Turma and Área, and otherwise the report's column names are offered.
    if (PersonalizacaoCliente10())
        Campos.setSql(QStringLiteral("Select cadastro.*,Turma,Área from TabelasQVR..cadastro cadastro,turma t,alunosdaturma alt "
                                     "where numcad is null and t.código is null and alt.aluno is null"));
    else
        Campos.setSql(ComandoDosCamposDosAniversarios());
}

QString TRelatorioCadastroAniversarios::DescricaoDasOpcoes()
{
    // Labels carry no description of the options, so they get an empty text.
    if (!EhListagem())
        return {};
    QString texto = TRelatorioFrp::DescricaoDasOpcoes();
    if (cbxFiltraClasse->isChecked())
        texto += QStringLiteral("\r\nMostrar apenas ") + edtClasse->currentText();
    // Uses the text shown in the fields, so the dates read here as the user sees them, unlike the
    // ISO form kept in the memory.
    texto += QStringLiteral("\r\nAniversários de ") + edtDataIni->text() + QStringLiteral(" até ") + edtDataFim->text();
    return texto;
}

TVisualizacaoDeRelatorio *TRelatorioCadastroAniversarios::CriarTelaDeVisualizacao()
{
    if (EhListagem())
        return new TRelatorioCadastroAniversariosVisualizacao(ui::mainWindow());
    // The form made here must be one of the types CadastroDaTela knows, or the class line and the
    // parameters are never set.
    return new TEtiquetaCadastroAniversariosVisualizacao(ui::mainWindow());
}

db::Dataset *TRelatorioCadastroAniversarios::CadastroDaTela()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    // qobject_cast gives null for a null form as well as for another type, so both cases end in
    // the null return, which the callers test.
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
    cadastro->setSqlLine(kLinhaDaClasseDosAniversarios, cbxFiltraClasse->isChecked() ? LinhaDaClasseDosAniversarios : QString());
}

void TRelatorioCadastroAniversarios::PassarParametros()
{
    db::Dataset *cadastro = CadastroDaTela();
    if (!cadastro)
        return;
    if (cbxFiltraClasse->isChecked())
        if (db::Param *p = cadastro->findParam(QStringLiteral("CLASSE")))
            p->setValue(edtClasse->currentText());
    // The period is part of the query with or without a class, so its parameters are set each
    // time. Both dates go in at 00:00, and between includes its two ends: a birthday dated 00:00
    // on the last day still counts, and two equal dates make a period of one day.
    cadastro->paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    cadastro->paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
}

void MostrarRelatorioCadastroAniversarios(const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    // Ownership of the requester goes to the new window.
    MostrarForm(new TRelatorioCadastroAniversarios(ui::mainWindow(), tipo, std::move(solicitante)));
}
