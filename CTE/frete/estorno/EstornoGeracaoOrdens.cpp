/*
 * Finds one document by the internal number typed, shows its person and value, and on request
 * undoes it together with the loading orders that point to it. A single window class serves two
 * kinds of order; a TipoDoEstorno supplies the table, the person's column and the texts. Every
 * change of the number reruns the lookup, whose result decides both what the fields show and
 * whether the button is enabled, and the button then acts on the row found.
 */
#include "CTE/frete/estorno/EstornoGeracaoOrdens.h"

#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace frete {

// The record is static because the window keeps a reference to it, not a copy. Its table and
// column names are spliced into SQL, so they must stay fixed literals.
const TipoDoEstorno &EstornoDeConhecimento()
{
    static const TipoDoEstorno t{"Estorno da geração de conhecimento de transporte", "OrdCarregamentoCT", "REMETENTE", "Remetente",
                                 " Conhecimento de transporte "};
    return t;
}

const TipoDoEstorno &EstornoDeNotaDeServico()
{
    static const TipoDoEstorno t{"Estorno da geração de nota fiscal de serviço", "OrdCarregamentoNFS", "CLIENTE", "Cliente",
                                 " Nota fiscal de serviço "};
    return t;
}

// For example code "CT ", number 123 and series "1 " give "CT", a blank, seven blanks and "123",
// ten blanks, then "1". With a null code the leading blanks go and the text starts at "123"; with
// all three null it ends up empty.
QString TextoDoDocumento(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc)
{
    const auto semFinal = [](const QVariant &v) {
        QString s = v.isNull() ? QString() : v.toString();
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    };
    // A null number adds nothing, not ten blanks; one longer than ten digits is kept whole.
    const QString numero = numdoc.isNull() ? QString() : numdoc.toString().rightJustified(10, u' ');
    QString texto = semFinal(coddoc) + u' ' + numero + QString(10, u' ') + semFinal(serdoc);
    while (texto.startsWith(u' '))
        texto.remove(0, 1);
    return texto;
}

}

// `tipo` must outlive the window, since Tipo is a reference to it.
TEstornoGeracaoOrdens::TEstornoGeracaoOrdens(const frete::TipoDoEstorno &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, true, std::move(solicitante)), Tipo(tipo)
{
    // Both kinds share this class, so the object name is chosen by table to tell their windows
    // apart.
    setObjectName(QString::fromUtf8(tipo.Tabela) == u"OrdCarregamentoCT" ? QStringLiteral("EstornoGeracaoCT") : QStringLiteral("EstornoGeracaoNFS"));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    if (ModuloDados)
        qryCT.setConnection(&ModuloDados->Empresa);
    // The statement takes the person's column as %1 and the orders' table as %2. Its inner joins
    // also leave out a document whose person is missing from CADASTRO. A document with three
    // orders returns three rows alike but for the order, and the window reads the first.
    qryCT.setLockType(db::LockType::ReadOnly);
    // only a document that carries orders of this kind is found, one row per order
    qryCT.setSql(QStringLiteral("select d.NUMINT as Numint, o.Numord as [Interno da Ordem], d.CODDOC, d.NUMDOC, d.SERDOC, d.%1 as Pessoa, "
                                "c.NOMECAD as Nomecad, d.VALORLCTO as Valor from DOCREC d inner join CADASTRO c on c.NUMCAD = d.%1 "
                                "inner join %2 o on o.Numint = d.NUMINT where d.NUMINT = :NUMINT")
                     .arg(QString::fromUtf8(tipo.ColunaPessoa), QString::fromUtf8(tipo.Tabela)));

    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QString::fromUtf8(tipo.Grupo), this);
    auto *campos = new QFormLayout(grupo);
    const auto campo = [this](const char *nome, bool leitura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(leitura);
        return e;
    };
    // F2 picks the document in the receivables lookup
    auto *numint = new TEdicao(this);
    numint->setObjectName(QStringLiteral("edtNumint"));
    numint->MenuLookup = QStringLiteral("CadastroReceberConsulta");
    numint->LinkField = QStringLiteral("NUMINT");
    edtNumint = numint;
    edtDocumento = campo("edtDocumento", true);
    edtPessoa = campo("edtPessoa", true);
    edtNomePessoa = campo("edtNomePessoa", true);
    edtValor = campo("edtValor", true);
    campos->addRow(QString::fromUtf8("Número interno"), edtNumint);
    campos->addRow(QStringLiteral("Documento"), edtDocumento);
    auto *pessoa = new QHBoxLayout;
    pessoa->addWidget(edtPessoa, 1);
    pessoa->addWidget(edtNomePessoa, 3);
    campos->addRow(QString::fromUtf8(tipo.RotuloPessoa), pessoa);
    campos->addRow(QStringLiteral("Valor"), edtValor);
    raiz->addWidget(grupo);
    auto *base = new QHBoxLayout;
    base->addStretch();
    btnEstornar = new QPushButton(QStringLiteral("Estornar"), this);
    btnEstornar->setObjectName(QStringLiteral("btnEstornar"));
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    base->addWidget(btnEstornar);
    base->addWidget(btnCancelar);
    raiz->addLayout(base);
    resize(520, 220);

    connect(edtNumint, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCT::edtNumintChange"), [this] { edtNumintChange(); }));
    connect(btnEstornar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCT::btnEstornarClick"), [this] { btnEstornarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    // The field starts empty and has sent no textChanged yet, so this first call is what clears
    // the fields and disables the button.
    edtNumintChange();
}

// Runs at each change of the text: typing 123 looks up 1, then 12, then 123.
void TEstornoGeracaoOrdens::edtNumintChange()
{
    if (!ModuloDados)
        return;
    bool ok = false;
    const qint64 numint = edtNumint->text().trimmed().toLongLong(&ok);
    qryCT.close();
    // Blank or non-numeric text is searched as 0, so the previous document does not stay on
    // screen.
    qryCT.paramByName(QStringLiteral("NUMINT")).setValue(ok ? numint : 0);
    qryCT.open();
    const bool achou = !qryCT.isEmpty();
    edtDocumento->setText(achou ? frete::TextoDoDocumento(qryCT.fieldByName(QStringLiteral("CODDOC")).value(),
                                                          qryCT.fieldByName(QStringLiteral("NUMDOC")).value(),
                                                          qryCT.fieldByName(QStringLiteral("SERDOC")).value())
                                : QString());
    edtPessoa->setText(achou ? qryCT.fieldByName(QStringLiteral("Pessoa")).value().toString() : QString());
    edtNomePessoa->setText(achou ? qryCT.fieldByName(QStringLiteral("Nomecad")).value().toString() : QString());
    edtValor->setText(achou ? QLocale().toString(qryCT.fieldByName(QStringLiteral("Valor")).value().toDouble(), 'f', 2) : QString());
    // The button follows the lookup, so it is enabled only while a document with orders of this
    // kind is shown.
    btnEstornar->setEnabled(achou);
}

// The check repeats what the disabled button already prevents, for calls that do not come from a
// click.
void TEstornoGeracaoOrdens::btnEstornarClick()
{
    TAmpulheta ampulheta;
    if (!qryCT.isActive() || qryCT.isEmpty())
        throw EErro(QString::fromUtf8("Não há documento selecionado"));
    // The number comes from the row found and not from the typed text; it is passed once however
    // many orders the query returned.
    const qint64 numint = qryCT.fieldByName(QStringLiteral("Numint")).value().toLongLong();
    frete::EstornarDocumentos(ModuloDados->Empresa, QString::fromUtf8(Tipo.Tabela), {numint});
    // Reached only if the reversal did not throw, so after a failure the number stays. The blank
    // fires textChanged, and edtNumintChange trims it, finds nothing, empties the fields and
    // disables the button.
    edtNumint->setText(QStringLiteral(" "));
    edtNumint->setFocus();
}

namespace frete {

namespace {
// Shared by the two openers below; the window deletes itself on closing.
void abrir(const TipoDoEstorno &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEstornoGeracaoOrdens(tipo, ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}
}

void AbrirEstornoGeracaoCT(std::unique_ptr<TSolicitante> solicitante)
{
    abrir(EstornoDeConhecimento(), std::move(solicitante));
}

void AbrirEstornoGeracaoNFS(std::unique_ptr<TSolicitante> solicitante)
{
    abrir(EstornoDeNotaDeServico(), std::move(solicitante));
}

}
