/*
 * Pairs a code box with a list of names over one dataset and lets F2 search the same rows. The
 * box's text is the only state that counts: choosing in the list writes the code, and the
 * resulting textChanged moves the list and emits mudou. The caller opens the dataset and then
 * calls Recarregar, which fills the list.
 */
#include "fleet/CodigoComLista.h"

#include "Repositorio/forms/controles/Edicao.h"
#include "fleet/LocalizacaoDeCodigo.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QComboBox>
#include <QLineEdit>

bool LocalizarNaLista(QLineEdit *codigo, db::Dataset &lista, const QString &campo)
{
    TConsultaDoCodigo consulta;
    consulta.titulo = codigo->window()->windowTitle() + QStringLiteral(": Localizar");
    QString comando = lista.sql().join(u'\n');
    // Only the last "order by" is cut, so the statement's own order must come last in the text;
    // without one, the result is -1 and nothing is cut.
    const qsizetype ordem = comando.lastIndexOf(QLatin1String("order by"), -1, Qt::CaseInsensitive);
    if (ordem >= 0)
        comando.truncate(ordem);
    // the dialog takes one line; a mark's comment stays closed on it
    consulta.comando = comando.simplified();
    consulta.campo = campo;
    for (const db::Param &p : lista.params())
        consulta.parametros.insert(p.name(), p.value());
    return LocalizarCodigo(codigo, consulta);
}

QLineEdit *CriarCodigoComLocalizacao(QWidget *dono, const QString &nome, db::Dataset &lista, const QString &campo)
{
    auto *e = new TEdicao(dono);
    e->setObjectName(nome);
    // The handler keeps a pointer, not a copy, so the dataset must outlive the box; its statement
    // and parameters are read at each search.
    db::Dataset *l = &lista;
    e->OnMenuLookup.set([e, l, campo](QObject *) { LocalizarNaLista(e, *l, campo); });
    return e;
}

TCodigoComLista::TCodigoComLista(QWidget *dono, const QString &nomeDoCodigo, const QString &nomeDaLista, db::Dataset &lista,
                                 const QString &campoDoCodigo, const QString &campoDoNome)
    : QObject(dono), lista_(lista), campoDoCodigo_(campoDoCodigo), campoDoNome_(campoDoNome)
{
    setObjectName(nomeDoCodigo + QStringLiteral("Lista"));
    edtCodigo = CriarCodigoComLocalizacao(dono, nomeDoCodigo, lista, campoDoCodigo);
    edtCodigo->setMaximumWidth(90);
    cbxLista = new QComboBox(dono);
    cbxLista->setObjectName(nomeDaLista);
    cbxLista->setMinimumWidth(180);
    connect(edtCodigo, &QLineEdit::textChanged, this, [this] {
        Acompanhar();
        emit mudou();
    });
    // activated comes only from the user, so the index set by Acompanhar does not come back here.
    // Choosing the blank row clears the code.
    connect(cbxLista, &QComboBox::activated, this, [this](int i) {
        if (acompanhando_)
            return;
        edtCodigo->setText(cbxLista->itemData(i).toString());
    });
}

// Row 0 is always blank, and it is the only row when the dataset is closed. The dataset's position
// is restored, and mudou is not emitted.
void TCodigoComLista::Recarregar()
{
    acompanhando_ = true;
    cbxLista->clear();
    cbxLista->addItem(QString(), QString());
    if (lista_.isActive()) {
        const db::Bookmark aqui = lista_.bookmark();
        lista_.disableControls();
        for (lista_.first(); !lista_.eof(); lista_.next())
            cbxLista->addItem(lista_.fieldByName(campoDoNome_).asString().trimmed(), lista_.fieldByName(campoDoCodigo_).asString().trimmed());
        if (lista_.bookmarkValid(aqui))
            lista_.gotoBookmark(aqui);
        lista_.enableControls();
    }
    acompanhando_ = false;
    Acompanhar();
}

QString TCodigoComLista::Codigo() const { return edtCodigo->text().trimmed(); }

// The match ignores case. Index 0 is the blank row and -1 means absent, hence "> 0".
bool TCodigoComLista::NaLista() const { return !Codigo().isEmpty() && cbxLista->findData(Codigo(), Qt::UserRole, Qt::MatchFixedString) > 0; }

QString TCodigoComLista::Nome() const
{
    const int i = Codigo().isEmpty() ? -1 : cbxLista->findData(Codigo(), Qt::UserRole, Qt::MatchFixedString);
    return i > 0 ? cbxLista->itemText(i) : QString();
}

void TCodigoComLista::Limpar() { edtCodigo->clear(); }

void TCodigoComLista::Acompanhar()
{
    // The previous flag is put back, so a nested call does not end the caller's guard early.
    const bool antes = acompanhando_;
    acompanhando_ = true;
    const int i = Codigo().isEmpty() ? -1 : cbxLista->findData(Codigo(), Qt::UserRole, Qt::MatchFixedString);
    cbxLista->setCurrentIndex(i > 0 ? i : 0);
    acompanhando_ = antes;
}
