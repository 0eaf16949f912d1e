/*
 * Asks which supplier receives a document's ISS or DIFAL and records the answer on the editor. The
 * number edit holds the dialog's real value, and the name list mirrors it in both directions.
 * Clicks on the editor's two labels arrive through an event filter and follow the same path: find
 * a starting number, show the dialog through Escolher, then move the focus or the tab onward. The
 * choice lives in the editor's DestinoISS and DestinoDIFAL, which are refreshed from the payable
 * when it already names a supplier.
 */
#include "Sf/impostos/PedeDestinoISS.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/ui/Modal.h"
#include "tributos/ConsultasNoBanco.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

TPedeDestinoISS::TPedeDestinoISS(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDestinoISS"));
    setWindowTitle(QStringLiteral("Informar o destino do ISS"));
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    edtDestino = new QLineEdit(this);
    edtDestino->setObjectName(QStringLiteral("edtDestino"));
    // Nine digits at most keep the number within the int that Destino() returns.
    edtDestino->setValidator(new QIntValidator(0, 999999999, edtDestino));
    cbxDestino = new QComboBox(this);
    cbxDestino->setObjectName(QStringLiteral("cbxDestino"));
    linha->addWidget(new QLabel(QStringLiteral("Destino"), this));
    linha->addWidget(edtDestino);
    linha->addWidget(cbxDestino, 1);
    layout->addLayout(linha);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;

    // the suppliers by name; their names live in the shared register
    if (ModuloDados) {
        // The supplier numbers are gathered first and the names filtered against them here,
        // because the two lists come from separate queries and are not joined in SQL. A supplier
        // with no row in CADASTRO is missing from the list but can still be typed by number.
        QSet<int> fornecedores;
        try {
            const auto f = sf::leitura::Consulta(QStringLiteral("select FORNECEDOR from FORNEC"), {});
            for (f->first(); !f->eof(); f->next())
                fornecedores.insert(f->field(0).asInteger());
            db::Dataset nomes;
            nomes.setConnection(&ModuloDados->Geral);
            nomes.setLockType(db::LockType::ReadOnly);
            nomes.setSql(QStringLiteral("select NUMCAD, NOMECAD from CADASTRO order by NOMECAD"));
            nomes.open();
            for (nomes.first(); !nomes.eof(); nomes.next())
                if (fornecedores.contains(nomes.field(0).asInteger()))
                    cbxDestino->addItem(nomes.field(1).asString().trimmed(), nomes.field(0).asInteger());
        } catch (const std::exception &) {
            // a database without the registers offers the number alone
        }
    }
    // Adding items to an empty combo box selects the first one; this leaves it blank until a
    // number is set.
    cbxDestino->setCurrentIndex(-1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the two
    // connections do not feed each other in a loop. A typed number that is not in the list gives
    // -1 from findData, which blanks the name.
    connect(cbxDestino, &QComboBox::activated, this, [this](int i) { edtDestino->setText(QString::number(cbxDestino->itemData(i).toInt())); });
    connect(edtDestino, &QLineEdit::textChanged, this, [this] { cbxDestino->setCurrentIndex(cbxDestino->findData(Destino())); });
    connect(btnOK, &QPushButton::clicked, this, &TPedeDestinoISS::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TPedeDestinoISS::Destino() const
{
    bool ok = false;
    const int n = edtDestino->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TPedeDestinoISS::DefinirDestino(int numero) { edtDestino->setText(numero > 0 ? QString::number(numero) : QString()); }

void TPedeDestinoISS::btnOKClick()
{
    if (Destino() < 1) {
        MensagemErro(QStringLiteral("Destino não foi informado"));
        return;
    }
    accept();
}

namespace sf {

namespace pededestinoiss {

using namespace leitura;

// Tries the document's local, then that local's branch, then the company parameter. A null ForISS
// on the local falls to its branch inside the query, while a 0 there goes straight to the company
// parameter.
int ReceptorDoISSPadrao(const TEdicaoDocFinanceiro &e)
{
    const QString local = Texto(e.TabelaEdicao, "LOCAL");
    if (!local.trimmed().isEmpty()) {
        const int n = PrimeiroValor(QStringLiteral("select coalesce(l.ForISS, f.ForISS) from LOCAL l left join FILIAL f on f.FILIAL = l.FILIAL "
                                                   "where l.LOCAL=:L"),
                                    {local})
                          .toInt();
        if (n >= 1)
            return n;
    }
    return Parametro("ForISS").toInt();
}

// Gives 0, which opens the dialog blank, when the state is missing or unknown or its
// ReceitaEstadual is not a number.
int ReceitaDoEstadoDeDestino(const TEdicaoDocFinanceiro &e)
{
    if (e.UFDestino.trimmed().isEmpty() || !ModuloDados)
        return 0;
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const auto estado = consultas.Estado(e.UFDestino);
    return estado ? estado->ReceitaEstadual.trimmed().toInt() : 0;
}

// The dialog's answer: a new receiver marks the document changed.
bool Escolher(TEdicaoDocFinanceiro &e, const QString &titulo, int inicial, double &destino)
{
    TPedeDestinoISS dialogo(&e);
    dialogo.setWindowTitle(titulo);
    dialogo.DefinirDestino(inicial);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return false;
    const int novo = dialogo.Destino();
    // Compared with the stored choice and not with the number first shown: accepting a proposed
    // default of 55 while destino is still 0 marks the document changed, whereas confirming 55
    // over 55 does not.
    if (novo != int(destino)) {
        e.DetalheAlterado(e.TabelaEdicao);
        if (e.btnAplicar && e.btnAplicar->isVisible())
            e.btnAplicar->setEnabled(true);
    }
    destino = novo;
    return true;
}

// Hidden tabs are skipped, and on the last visible tab nothing happens.
void ProximaPagina(TEdicaoDocFinanceiro &e)
{
    QTabWidget *paginas = e.pgcInfo;
    if (!paginas)
        return;
    for (int i = paginas->currentIndex() + 1; i < paginas->count(); ++i)
        if (paginas->isTabVisible(i)) {
            paginas->setCurrentIndex(i);
            return;
        }
}

// The editor is its QObject parent and so releases it. One class serves both labels, told apart by
// difal_.
class CliqueNoDestino : public QObject {
public:
    CliqueNoDestino(TEdicaoDocFinanceiro *editor, bool difal) : QObject(editor), editor_(editor), difal_(difal) {}
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::MouseButtonRelease || !editor_)
            return false;
        if (difal_)
            lblDestinoDIFALClick(*editor_);
        else
            lblDestinoISSClick(*editor_);
        // Consumes the release, so the label does not handle the click as well.
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    bool difal_;
};

} // namespace pededestinoiss

void lblDestinoISSClick(TEdicaoDocFinanceiro &e)
{
    using namespace pededestinoiss;
    int inicial = 0;
    db::Dataset *iss = DespesaAberta(e, QStringLiteral("ISS"));
    if (!iss)
        iss = ConjuntosDoMembro(e, QStringLiteral("ISS")).Despesa;
    if (iss && !Nulo(*iss, "FORNECEDOR")) {
        // The payable's supplier replaces the editor's earlier choice even if the dialog is then
        // cancelled.
        e.DestinoISS = Numero(*iss, "FORNECEDOR");
        inicial = int(e.DestinoISS);
    } else if (e.DestinoISS >= 1) {
        inicial = int(e.DestinoISS);
    } else {
        inicial = ReceptorDoISSPadrao(e);
    }
    if (!Escolher(e, QStringLiteral("Informar o destino do ISS"), inicial, e.DestinoISS))
        return;
    // Kind 5 continues on the same tab, at the worker's INSS amount; if that edit does not exist
    // the focus stays where it is.
    if (e.TipoDocumento() == 5) {
        if (QWidget *valor = e.findChild<QWidget *>(QStringLiteral("edtINSSAutonomoValor")))
            valor->setFocus();
    } else {
        ProximaPagina(e);
    }
}

// Same path as for the ISS, except that the default comes from the destination state and the step
// afterwards is the next tab whatever the kind.
void lblDestinoDIFALClick(TEdicaoDocFinanceiro &e)
{
    using namespace pededestinoiss;
    int inicial = 0;
    db::Dataset *difal = ConjuntosDoMembro(e, QStringLiteral("DIFAL")).Despesa;
    if (difal && !Nulo(*difal, "FORNECEDOR")) {
        e.DestinoDIFAL = Numero(*difal, "FORNECEDOR");
        inicial = int(e.DestinoDIFAL);
    } else if (e.DestinoDIFAL < 1) {
        // the revenue office shown, not yet chosen
        inicial = ReceitaDoEstadoDeDestino(e);
    } else {
        inicial = int(e.DestinoDIFAL);
    }
    if (Escolher(e, QStringLiteral("Informar o destino do DIFAL"), inicial, e.DestinoDIFAL))
        ProximaPagina(e);
}

void LigarDestinosDasDespesas(TEdicaoDocFinanceiro &e)
{
    using namespace pededestinoiss;
    if (e.lblDestinoISS)
        e.lblDestinoISS->installEventFilter(new CliqueNoDestino(&e, false));
    // Looked up by name because this label may not exist, in which case the DIFAL has no click to
    // answer.
    if (QLabel *difal = e.findChild<QLabel *>(QStringLiteral("lblDestinoDIFAL")))
        difal->installEventFilter(new CliqueNoDestino(&e, true));
}

} // namespace sf
