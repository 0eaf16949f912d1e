#include "masterdata/consultas/RelatorioCadastro.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "masterdata/consultas/EtiquetaCadastro.h"
#include "masterdata/Etiquetas_p.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

using namespace etiquetas;

namespace {

// The entry holds the entire WHERE clause, so blanking it leaves a valid select over all
// registrations and takes the parameter CLASSE away with it.
const QString kLinhaDaClasse =
    QStringLiteral("/*Linha 22*/WHERE NUMCAD IN ( SELECT NUMCAD FROM TabelasQVR..CLASSCAD WHERE CLASSE=:CLASSE)");

QStringList ComandoDoCadastro()
{
    // Counting starts at 0. A new column belongs on an existing line, because an extra entry
    // before the class restriction would push it off its number.
    QStringList l;
    l << QStringLiteral("select * from(")                                                       // 0
      << QStringLiteral("select * from(")                                                       // 1
      << QStringLiteral("SELECT NUMCAD AS [Número do cadastro],NOMECAD AS Nome,")               // 2
      << QStringLiteral("IDENT Identificação,CGCCPF as CGCouCPF,INSCEST as Inscrição,")        // 3
      << QStringLiteral("TELEFONE as Telefone,FAX as Fax,ENDERECO as Endereço,")                // 4
      << QStringLiteral("BAIRRO as Bairro,CIDADE as Cidade,ESTADO as Estado,CEP,")             // 5
      << QStringLiteral("DATNASC as Nascimento,");                                             // 6
    // The month names take lines 7 to 19, one "when" a line, so line 22 keeps its place.
    QStringList casos = MesPorExtenso(QStringLiteral("DATNASC")).split(QStringLiteral(" when "));
    const QString inicio = casos.takeFirst();
    l << inicio + QStringLiteral(" when ") + casos.takeFirst();                                 // 7
    for (const QString &c : casos)
        l << QStringLiteral("when ") + c;                                                       // 8..18
    // The closing end leaves the last case here and returns on the next line together with the
    // alias.
    l.last().remove(QStringLiteral(" end"));
    l << QStringLiteral("end as [Mês Nascimento],")                                             // 19
      << QStringLiteral("PAIS as País,EMAIL as [E-mail],COMPLEMENTO,ltrim(NUMERO) as [Número]")   // 20
      << QStringLiteral("FROM TabelasQVR..CADASTRO")                                            // 21
      << kLinhaDaClasse                                                                         // 22
      << QStringLiteral(")t") << QStringLiteral(")t") << QStringLiteral("/*WHERE*/");
    return l;
}

// What the options offer to filter and order by, without a row.
const QString kCampos =
    QStringLiteral("select * from (select NUMCAD as [Número do cadastro], NOMECAD as Nome, IDENT as Identificação, "
                   "CGCCPF as CGCouCPF, BAIRRO as Bairro, CIDADE as Cidade, ESTADO as Estado, CEP, %1 as [Mês Nascimento] "
                   "from TabelasQVR..CADASTRO where NUMCAD is null) t");

}

TRelatorioCadastroVisualizacao::TRelatorioCadastroVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioCadastroVisualizacao"));
    LigarConsulta(Cadastro, QString());
    Cadastro.setSql(ComandoDoCadastro());
    // LigarConsulta comes first and the connection is set after it, so Geral is the one that
    // remains for the classes.
    LigarConsulta(Classe, QString());
    if (ModuloDados)
        Classe.setConnection(&ModuloDados->Geral);
    SeguirCadastro(Classe, Cadastro, QStringLiteral("select Classe from CLASSCAD where NUMCAD = :NUMCAD order by Classe"));
    Consultas << &Cadastro << &Classe;
    UsarComoPrincipal(Relatorio, Cadastro);
    Relatorio.addDataset(QStringLiteral("frpClasse"), Classe);
    // Both datasets are in the report by the time the stored model is loaded.
    CarregarModeloDoPrograma(QStringLiteral("RelatorioCadastro"), Relatorio);
}

TRelatorioCadastro::TRelatorioCadastro(QWidget *dono, const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioCadastroBase(dono, tipo, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioCadastro"));
    setWindowTitle(QStringLiteral("Cadastro: Listagem"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The column query needs its text before it is opened, so this call has to stay ahead of open.
    CamposBeforeOpen();
    Campos.open();

    MontarClasse({QStringLiteral("SELECT Nome From Classe Order By Nome")});
    AjustarAoTipo(QStringLiteral("Cadastro geral"));
    PrepararMemoriaLocal();
    // Comes last, when the class controls, the adjustments for the type and the local memory have
    // been set up.
    RestaurarOpcoes();
}

void TRelatorioCadastro::CamposBeforeOpen()
{
    // Both texts ask for null keys, since the columns are wanted and not the data. The first adds
    // Turma and Área, the class columns that PrepararTelaDeVisualizacao keeps in the labels under
    // this same condition.
    if (PersonalizacaoCliente10())
        Campos.setSql(QStringLiteral("Select cadastro.*,Turma,Área from TabelasQVR..cadastro cadastro,turma t,alunosdaturma alt "
                                     "where numcad is null and t.código is null and alt.aluno is null"));
    else
        Campos.setSql(kCampos.arg(MesPorExtenso(QStringLiteral("DATNASC"))));
}

QString TRelatorioCadastro::DescricaoDasOpcoes()
{
    if (!EhListagem())
        return {};
    // The call names TRelatorioFrp, so an override in the direct base class would be passed over.
    QString texto = TRelatorioFrp::DescricaoDasOpcoes();
    if (cbxFiltraClasse->isChecked()) {
        // The line break goes in just between two parts. With an empty base text and a class X the
        // result is "Mostrar apenas X", without a blank line ahead of it.
        if (!texto.isEmpty())
            texto += QStringLiteral("\r\n");
        texto += QStringLiteral("Mostrar apenas ") + edtClasse->currentText();
    }
    return texto;
}

TVisualizacaoDeRelatorio *TRelatorioCadastro::CriarTelaDeVisualizacao()
{
    if (EhListagem())
        return new TRelatorioCadastroVisualizacao(ui::mainWindow());
    return new TEtiquetaCadastroVisualizacao(ui::mainWindow());
}

void TRelatorioCadastro::PrepararTelaDeVisualizacao()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    db::Dataset *cadastro = nullptr;
    // The two forms declare their own Cadastro, with no common base member, so the concrete type
    // has to be found first. A null form fails both casts and the method returns.
    if (auto *lista = qobject_cast<TRelatorioCadastroVisualizacao *>(tela))
        cadastro = &lista->Cadastro;
    else if (auto *etiqueta = qobject_cast<TEtiquetaCadastroVisualizacao *>(tela))
        cadastro = &etiqueta->Cadastro;
    if (!cadastro)
        return;
    cadastro->close();
    // The line is emptied, not removed, so the entries after it keep their numbers.
    if (!cbxFiltraClasse->isChecked())
        cadastro->setSqlLine(22, QString());
    // Without training classes a person in several classes must not come out once per class;
    // stored label models still find the two columns.
    if (qobject_cast<TEtiquetaCadastroVisualizacao *>(tela) && !PersonalizacaoCliente10()) {
        cadastro->setSqlLine(6, QStringLiteral("null as Turma, null as [Área], /*Linha 6*/"));
        cadastro->setSqlLine(21, QStringLiteral("/*Linha 21*/"));
    }
}

void TRelatorioCadastro::PassarParametros()
{
    if (!cbxFiltraClasse->isChecked())
        return;
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    db::Dataset *cadastro = nullptr;
    if (auto *lista = qobject_cast<TRelatorioCadastroVisualizacao *>(tela))
        cadastro = &lista->Cadastro;
    else if (auto *etiqueta = qobject_cast<TEtiquetaCadastroVisualizacao *>(tela))
        cadastro = &etiqueta->Cadastro;
    if (cadastro)
        if (db::Param *p = cadastro->findParam(QStringLiteral("CLASSE")))
            p->setValue(edtClasse->currentText());
}

void MostrarRelatorioCadastro(const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    // The requester moves on into the window, so the caller no longer owns it.
    MostrarForm(new TRelatorioCadastro(ui::mainWindow(), tipo, std::move(solicitante)));
}
