/*
 * Builds the contact form in code, binds its boxes to the current contact row through the form's
 * own data source, and runs it modally. The constructor creates the controls, then loads them, and
 * only then installs the key filter that turns Enter into a move to the next control. Closing with
 * the button first commits the modified boxes, and one refusal stops the close. EditarContato
 * wraps the whole life of the form, from creation to deletion.
 */
#include "masterdata/cadastro/EdicaoContato.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "masterdata/Maiusculas_p.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoContato::TEdicaoContato(TEdicaoBase &cadastro, db::Dataset &contatos, db::Dataset *setores)
    : TJanela(&cadastro, false), dtsContatos(&contatos)
{
    setObjectName(QStringLiteral("EdicaoContato"));
    setWindowTitle(QStringLiteral("Contatos: Edição"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing must not free the form, because EditarContato deletes it after reading the result.
    LiberarAoFechar = false;

    auto *campos = new QFormLayout;
    // The member pointer is passed by reference so that it is set here. The box is also returned,
    // which lets a call go on to set a property, as edtNome does with its look-up menu.
    auto edicao = [this, campos](TDBEdicao *&e, const char *nome, const QString &rotulo, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsContatos, campo);
        campos->addRow(rotulo, e);
        return e;
    };
    // the name may be taken from the registrations
    edicao(edtNome, "edtNome", QStringLiteral("Nome"), QStringLiteral("Nome"))->MenuLookup = QStringLiteral("CadastroGeralConsulta");

    // The fallback query is a member of the form, so the combo can keep using it after the
    // constructor ends. It is read-only and serves only as a list of choices.
    if (!setores) {
        if (ModuloDados)
            qrySetor.setConnection(&ModuloDados->Empresa);
        qrySetor.setLockType(db::LockType::ReadOnly);
        qrySetor.setSql(QStringLiteral("select distinct Setor from CONTATOS where Setor is not null order by Setor"));
        setores = &qrySetor;
    }
    // A sector list that is already open is used as it stands and not read again.
    if (!setores->isActive())
        setores->open();
    cbxSetorContato = new TDBEdicaoPesquisa(this);
    cbxSetorContato->setObjectName(QStringLiteral("cbxSetorContato"));
    cbxSetorContato->DefinirLookupTable(setores);
    cbxSetorContato->LookupField = QStringLiteral("Setor");
    cbxSetorContato->Selected = QStringList{QStringLiteral("Setor\t40\tSetor")};
    cbxSetorContato->CanBeBlank = true;
    cbxSetorContato->DefinirDataSource(&dtsContatos);
    cbxSetorContato->DefinirDataField(QStringLiteral("Setor"));
    cbxSetorContato->OnNotInList.set([this](QObject *, const QString &texto, bool &aceitar) { cbxSetorContatoNotInList(texto, aceitar); });
    campos->addRow(QStringLiteral("Setor"), cbxSetorContato);

    edicao(edtCargo, "edtCargo", QStringLiteral("Cargo"), QStringLiteral("Cargo"));
    edicao(edtLocalizacao, "edtLocalizacao", QStringLiteral("Localização"), QStringLiteral("Localização"));
    edicao(edtEmail, "edtEmail", QStringLiteral("Correio eletrônico"), QStringLiteral("Email"));
    edicao(edtTelefone, "edtTelefone", QStringLiteral("Telefone"), QStringLiteral("Telefone"));
    edicao(edtFax, "edtFax", QStringLiteral("FAX"), QStringLiteral("Fax"));
    edicao(edtCelular, "edtCelular", QStringLiteral("Celular"), QStringLiteral("Celular"));
    edicao(edtLogradouro, "edtLogradouro", QStringLiteral("Logradouro"), QStringLiteral("Logradouro"));
    edicao(edtNumero, "edtNumero", QStringLiteral("Número"), QStringLiteral("Numero"));
    edicao(edtComplemento, "edtComplemento", QStringLiteral("Complemento"), QStringLiteral("Complemento"));
    edicao(edtBairro, "edtBairro", QStringLiteral("Bairro"), QStringLiteral("Bairro"));
    edicao(edtCidade, "edtCidade", QStringLiteral("Cidade"), QStringLiteral("Cidade"));
    edicao(edtEstado, "edtEstado", QStringLiteral("UF"), QStringLiteral("Estado"));
    // The box is given as the validator's parent and frees it with itself.
    edtEstado->setValidator(new masterdata::TValidadorMaiusculas(edtEstado));
    edtEstado->MenuLookup = QStringLiteral("EstadoConsulta");
    edtEstado->MenuInsert = QStringLiteral("EstadoEdicao");
    edicao(edtCEP, "edtCEP", QStringLiteral("CEP"), QStringLiteral("CEP"));
    edicao(edtPais, "edtPais", QStringLiteral("País"), QStringLiteral("País"));
    edtDatnasc = new TDBDataHora(this);
    edtDatnasc->setObjectName(QStringLiteral("edtDatnasc"));
    edtDatnasc->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    edtDatnasc->DefinirDataSource(&dtsContatos);
    edtDatnasc->DefinirDataField(QStringLiteral("Datnasc"));
    campos->addRow(QStringLiteral("Data de nascimento"), edtDatnasc);

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addStretch();
    tudo->addLayout(botoes);
    resize(460, 560);

    // Loaded comes after each box has its source, column and menus. The search finds the text
    // boxes, while the date box and the sector combo get their own calls below; the sector list is
    // filled last, once its look-up table and field are set.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    edtDatnasc->Loaded();
    cbxSetorContato->Loaded();
    cbxSetorContato->CarregarLista();
    // Enter moves to the next control, as on the registration window
    for (QWidget *w : findChildren<QWidget *>())
        if (w != btnFechar && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            w->installEventFilter(this);
    InicializarCustomizacao();
}

bool TEdicaoContato::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true stops the
        // key here, so neither the control nor the dialog handles it as well.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && objeto->isWidgetType()) {
            focusNextChild();
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

void TEdicaoContato::cbxSetorContatoNotInList(const QString &, bool &aceitar)
{
    // The typed sector is accepted without being added to the list; it reaches the contact row
    // through the combo's binding to Setor.
    aceitar = true;
}

void TEdicaoContato::btnFecharClick()
{
    // the box being typed in writes into the row first; a refused value keeps the form open
    for (ui::FieldLink *ligacao : findChildren<ui::FieldLink *>())
        if (ligacao->isModified() && !ligacao->commit())
            return;
    // The result is set before the form goes away, so the modal caller receives OK. An explicit
    // close is needed only when the form was not shown modally.
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    if (!ui::isShownModally(this))
        close();
}

int EditarContato(TEdicaoBase &cadastro, db::Dataset &contatos, db::Dataset *setores)
{
    // QPointer turns null if the form is destroyed while it is shown, for example together with
    // its owner; the delete below then does nothing instead of freeing it twice.
    QPointer<TEdicaoContato> janela = new TEdicaoContato(cadastro, contatos, setores);
    const int resultado = ui::runModal(janela);
    delete janela.data();
    return resultado;
}
