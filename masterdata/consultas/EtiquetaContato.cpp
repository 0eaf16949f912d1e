/*
 * Prints mailing labels for the contacts of customers and suppliers. selecao writes one select per
 * kind, ComandoDaEtiquetaDeContato joins the two with union all, and the data form starts with
 * that text. The options window uses the same text twice: wrapped so that it returns no rows, to
 * learn the columns for the filter, and edited in PrepararTelaDeVisualizacao, to apply the user's
 * choices before printing. Those edits work on the text itself, so they depend on the exact
 * wording of kInner and on the statement ending right after the outer alias t.
 */
#include "masterdata/consultas/EtiquetaContato.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "masterdata/Etiquetas_p.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

using namespace etiquetas;

namespace {

// The SQL comment inside makes this join unlike the other outer joins in the text, so a plain text
// replacement hits the joins to CONTATOS and leaves the one to Vendedor alone. The server ignores
// the comment.
const QString kInner = QStringLiteral("left /*substituido por inner*/ outer");

// One select of the union: the registration of a customer or supplier with each contact.
QString selecao(bool cliente)
{
    // All the address parts test the same column, Contatos.Logradouro, so an address is taken
    // whole from one source. A contact with a street but no CEP gets an empty CEP_m, not the
    // registration's. An empty street that is not null still counts as the contact's. The blank at
    // the end of the alias "Logradouro_m " is repeated in the label's expression, and the two must
    // stay equal.
    auto doContato = [](const QString &contato, const QString &cadastro, const QString &nome) {
        return QStringLiteral("case when Contatos.Logradouro is not null then Contatos.%1 else Cadastro.%2 end as [%3]")
            .arg(contato, cadastro, nome);
    };
    QStringList l;
    l << QStringLiteral("select '%1' as Tipo, Cadastro.NUMCAD as [Número Cadastral], Cadastro.NOMECAD as [Nome da Empresa],")
             .arg(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"))
      << QStringLiteral("Cadastro.IDENT as [Identificação da Empresa], Cadastro.CGCCPF as [CGC ou CPF],")
      << QStringLiteral("Cadastro.ENDERECO as [Logradouro do Cadastro], Cadastro.NUMERO as [Número do Cadastro],")
      << QStringLiteral("Cadastro.COMPLEMENTO as [Complemento do Cadastro], Cadastro.BAIRRO as [Bairro do Cadastro],")
      << QStringLiteral("Cadastro.CIDADE as [Cidade do Cadastro], Cadastro.ESTADO as [Estado do Cadastro],")
      << QStringLiteral("Cadastro.CEP as [CEP do Cadastro], Cadastro.PAIS as [País do Cadastro],")
      << QStringLiteral("Contatos.Nome as [Nome do Contato], Contatos.Cargo as [Cargo do Contato], Contatos.Setor as [Setor do Contato],")
      << QStringLiteral("Contatos.[Localização] as [Localização do Contato], Contatos.Datnasc as [Nascimento do Contato],")
      << QStringLiteral("Contatos.Logradouro as [Logradouro do Contato], Contatos.Numero as [Numero do Contato],")
      << QStringLiteral("Contatos.Complemento as [Complemento do Contato], Contatos.Bairro as [Bairro do Contato],")
      << QStringLiteral("Contatos.Cidade as [Cidade do Contato], Contatos.Estado as [Estado do Contato],")
      << QStringLiteral("Contatos.CEP as [CEP do Contato], Contatos.[País] as [País do Contato],")
      << doContato(QStringLiteral("Logradouro"), QStringLiteral("ENDERECO"), QStringLiteral("Logradouro_m ")) + u','
      << doContato(QStringLiteral("Numero"), QStringLiteral("NUMERO"), QStringLiteral("Número_m")) + u','
      << doContato(QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento_m")) + u','
      << doContato(QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), QStringLiteral("Bairro_m")) + u','
      << doContato(QStringLiteral("Cidade"), QStringLiteral("CIDADE"), QStringLiteral("Cidade_m")) + u','
      << doContato(QStringLiteral("Estado"), QStringLiteral("ESTADO"), QStringLiteral("Estado_m")) + u','
      << doContato(QStringLiteral("CEP"), QStringLiteral("CEP"), QStringLiteral("CEP_m")) + u','
      << doContato(QStringLiteral("[País]"), QStringLiteral("PAIS"), QStringLiteral("País_m")) + u',';
    // A union matches columns by position and takes their names from the first select, so both
    // branches must add the same number of columns in the same order. Here that is six: the
    // supplier fills five with null and puts SIGLAFOR sixth, where it comes out under [Sigla do
    // cliente].
    if (cliente)
        l << QStringLiteral("Cliente.Relacionamento as [Relacionamento do cliente], Cliente.CLASSIFIC as [Classificação ABC do cliente],")
          << QStringLiteral("Cliente.RAMO as [Segmento de mercado do cliente], Cliente.Vendedor as [Vendedor do cliente],")
          << QStringLiteral("Vendedor.NOMECAD as [Nome do vendedor], Cliente.SIGLACLI as [Sigla do cliente],");
    else
        l << QStringLiteral("null, null, null, null, null, Fornec.SIGLAFOR,");
    l << MesPorExtenso(QStringLiteral("Contatos.Datnasc")) + QStringLiteral(" as [Mês Nascimento]");
    // The inner joins drop a customer or supplier that has no registration, while a customer
    // without a seller stays, with a null seller name.
    if (cliente)
        l << QStringLiteral("from CLIENTE Cliente inner join TabelasQVR..CADASTRO Cadastro on Cadastro.NUMCAD = Cliente.CLIENTE")
          << QStringLiteral("left outer join TabelasQVR..CADASTRO Vendedor on Vendedor.NUMCAD = Cliente.Vendedor");
    else
        l << QStringLiteral("from FORNEC Fornec inner join TabelasQVR..CADASTRO Cadastro on Cadastro.NUMCAD = Fornec.FORNECEDOR");
    // As an outer join this gives a registration without contacts one row, with the contact
    // columns null and the address taken from the registration. One with three contacts gives
    // three rows.
    l << kInner + QStringLiteral(" join CONTATOS Contatos on Contatos.Numcad = Cadastro.NUMCAD");
    return l.join(u'\n');
}

// The columns the options window offers for the filter and the order.
const QStringList kCamposDoFiltro = {
    QStringLiteral("Número Cadastral"), QStringLiteral("Nome da Empresa"), QStringLiteral("Identificação da Empresa"),
    QStringLiteral("CGC ou CPF"), QStringLiteral("Bairro do Cadastro"), QStringLiteral("Cidade do Cadastro"),
    QStringLiteral("Estado do Cadastro"), QStringLiteral("CEP do Cadastro"), QStringLiteral("Nome do Contato"),
    QStringLiteral("Cargo do Contato"), QStringLiteral("Setor do Contato"), QStringLiteral("Bairro do Contato"),
    QStringLiteral("Cidade do Contato"), QStringLiteral("Estado do Contato"), QStringLiteral("CEP do Contato"),
    QStringLiteral("Relacionamento do cliente"), QStringLiteral("Classificação ABC do cliente"),
    QStringLiteral("Segmento de mercado do cliente"), QStringLiteral("Vendedor do cliente"), QStringLiteral("Nome do vendedor"),
    QStringLiteral("Mês Nascimento")};

}

QString ComandoDaEtiquetaDeContato()
{
    // The customer select comes first because it names the columns of the union. A registration
    // that is both customer and supplier comes out once under each Tipo. Nothing follows the alias
    // t, which lets a caller append a where clause.
    return QStringLiteral("select * from (\n") + selecao(true) + QStringLiteral("\nunion all\n") + selecao(false)
           + QStringLiteral("\n) t");
}

TEtiquetaContatoVisualizacao::TEtiquetaContatoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EtiquetaContatoVisualizacao"));
    // The whole text goes in at once here, since the options window edits it by searching and
    // appending and not by line number.
    LigarConsulta(Cadastro, ComandoDaEtiquetaDeContato());
    Consultas << &Cadastro;
    UsarComoPrincipal(Relatorio, Cadastro);
    // The label: to whom, the contact, and the mailing address (the contact's when it has a
    // street, else the registration's).
    DesenharEtiqueta(Relatorio,
                     {QStringLiteral("[Cadastro.\"Nome da Empresa\"]"),
                      QStringLiteral("A/C [Cadastro.\"Nome do Contato\"] [Cadastro.\"Cargo do Contato\"]"),
                      QStringLiteral("[Cadastro.\"Logradouro_m \"], [Cadastro.\"Número_m\"] [Cadastro.\"Complemento_m\"]"),
                      QStringLiteral("[Cadastro.\"Bairro_m\"] - [Cadastro.\"Cidade_m\"] - [Cadastro.\"Estado_m\"]"),
                      QStringLiteral("CEP [Cadastro.\"CEP_m\"] [Cadastro.\"País_m\"]")});
}

TEtiquetaContato::TEtiquetaContato(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EtiquetaContato"));
    setWindowTitle(QStringLiteral("Contato: Etiqueta"));
    // The wrapped query exists for its columns. NUMCAD comes from an inner join on equality, which
    // a null never meets, so the test for null leaves no rows. The names in kCamposDoFiltro must
    // be aliases of the first select, or this query fails to open.
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Selecting all of an outer table lets the filter name the label columns as they stand.
    Campos.setSql(QStringLiteral("select * from (select [") + kCamposDoFiltro.join(QStringLiteral("], ["))
                  + QStringLiteral("] from (\n") + ComandoDaEtiquetaDeContato()
                  + QStringLiteral("\n) c where [Número Cadastral] is null) f"));
    Campos.open();

    // The cast gives null when the page has no grid layout. The controls are created all the same,
    // as the memory entries and PrepararTelaDeVisualizacao use them.
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *lblClasse = new QLabel(QStringLiteral("Emitir para"), pgnOpcoes);
    lblClasse->setObjectName(QStringLiteral("lblClasse"));
    edtClasse = new QComboBox(pgnOpcoes);
    edtClasse->setObjectName(QStringLiteral("edtClasse"));
    // PrepararTelaDeVisualizacao compares these texts and the memory keeps the index, so a changed
    // text must be changed there too, and a new order would alter what a stored index means.
    edtClasse->addItems({QStringLiteral("Ambos"), QStringLiteral("Cliente"), QStringLiteral("Fornecedor")});
    edtClasse->setCurrentIndex(0);
    cbxApenasContatos = new QCheckBox(QStringLiteral("Emitir apenas para contatos"), pgnOpcoes);
    cbxApenasContatos->setObjectName(QStringLiteral("cbxApenasContatos"));
    if (grade) {
        grade->addWidget(lblClasse, 4, 0);
        grade->addWidget(edtClasse, 5, 0);
        grade->addWidget(cbxApenasContatos, 4, 1);
    }
    // The tab is hidden and not removed, so the other pages keep their indexes.
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    pnlCampos->hide();
    // The setter takes 0 to 2 and ignores other values. A stored -1 or 3 leaves the combo as it
    // was, where -1 passed on would clear the choice.
    Memoria.addInteger(QStringLiteral("edtClasse.ItemIndex"), [this] { return edtClasse->currentIndex(); },
                       [this](int i) {
                           if (i >= 0 && i < edtClasse->count())
                               edtClasse->setCurrentIndex(i);
                       });
    Memoria.addBoolean(QStringLiteral("cbxApenasContatos.Checked"), [this] { return cbxApenasContatos->isChecked(); },
                       [this](bool v) { cbxApenasContatos->setChecked(v); });
    // The entries of Memoria are registered above this point, before RestaurarMemorias runs.
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TEtiquetaContato::CriarTelaDeVisualizacao()
{
    return new TEtiquetaContatoVisualizacao(ui::mainWindow());
}

void TEtiquetaContato::PrepararTelaDeVisualizacao()
{
    // The cast is unchecked and relies on the form being the one that CriarTelaDeVisualizacao
    // creates.
    auto *tela = static_cast<TEtiquetaContatoVisualizacao *>(ObterTelaDeVisualizacao());
    QString sql = tela->Cadastro.sqlText();
    // The replacement changes every occurrence, so the customer and the supplier select both
    // switch to an inner join.
    if (cbxApenasContatos->isChecked())
        sql.replace(kInner, QStringLiteral("inner"));
    // Tipo is a column of the outer select, so one condition covers both halves of the union.
    // "Ambos" matches neither test and adds nothing.
    if (edtClasse->currentText() == QStringLiteral("Cliente"))
        sql += QStringLiteral("\nwhere Tipo = 'Cliente'");
    else if (edtClasse->currentText() == QStringLiteral("Fornecedor"))
        sql += QStringLiteral("\nwhere Tipo = 'Fornecedor'");
    // The dataset is closed before its text changes, so no rows of the earlier text stay open
    // under the new one.
    tela->Cadastro.close();
    tela->Cadastro.setSql(sql);
}

void AbrirEtiquetaContato(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester's ownership passes through the window's constructor to its base class.
    MostrarForm(new TEtiquetaContato(ui::mainWindow(), std::move(solicitante)));
}
