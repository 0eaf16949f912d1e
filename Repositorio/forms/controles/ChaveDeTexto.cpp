/*
 * Lets a code be typed only into a row being inserted, and looks it up in the table when the box
 * is left. If the code is already stored, the new row is cancelled and the stored record is shown
 * in its place. The link's signals keep the read-only state in step with the data set.
 */
#include "Repositorio/forms/controles/ChaveDeTexto.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

TChaveDeTexto::TChaveDeTexto(TEdicaoBase *janela, const QString &tabela, const QString &campo, int tamanho)
    : TDBEdicao(janela), janela_(janela), tabela_(tabela), campo_(campo), tamanho_(tamanho)
{
    DefinirDataSource(&janela->dtsTabelaEdicao);
    DefinirDataField(campo);
    ReterValor = false;
    connect(Link(), &ui::FieldLink::stateChanged, this, &TChaveDeTexto::Acompanhar);
    connect(Link(), &ui::FieldLink::dataChanged, this, &TChaveDeTexto::Acompanhar);
    OnExit.set([this](QObject *) {
        try {
            BuscarRegistroDoCodigo();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            MostrarErroDoControle(this, e, "TChaveDeTexto::BuscarRegistroDoCodigo");
        }
    });
}

void TChaveDeTexto::Acompanhar()
{
    // Changing the link below can signal back into this method; the flag makes such a nested call
    // return at once.
    if (acompanhando_)
        return;
    TValorTemporario acompanhando(acompanhando_, true, false);
    const db::Dataset *d = Link()->dataset();
    const bool novo = d && d->state() == db::DatasetState::Insert;
    // Read-only must be the opposite of "new", so equal values mean the link has to be switched.
    if (Link()->readOnly() == novo)
        Link()->setReadOnly(!novo);
    if (tamanho_ > 0 && maxLength() != tamanho_)
        setMaxLength(tamanho_);
}

bool TChaveDeTexto::Existe(const QString &codigo) const
{
    db::Dataset q(QStringLiteral("qryChaveExistente"));
    q.setConnection(janela_->TabelaEdicao.connection());
    q.setLockType(db::LockType::ReadOnly);
    // Table and column names cannot be parameters, so they are quoted into the text; the typed
    // code goes in as a parameter.
    q.setSql(QStringLiteral("select 1 from %1 where %2 = :CODIGO").arg(QuotarIdentificador(tabela_), QuotarIdentificador(campo_)));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    return !q.isEmpty();
}

bool TChaveDeTexto::BuscarRegistroDoCodigo()
{
    db::Dataset &t = janela_->TabelaEdicao;
    if (!t.isActive() || t.state() != db::DatasetState::Insert)
        return false;
    db::Field *f = t.findField(campo_);
    if (!f || f->isNull())
        return false;
    const QString codigo = f->asString().trimmed();
    if (codigo.isEmpty() || !Existe(codigo))
        return false;
    // Only what was typed besides the code counts as a change to lose.
    f->clear();
    // An EAbort here means the new row was not given up: the code cleared above is put back if the
    // row is still being inserted, and the abort goes on to the caller.
    try {
        janela_->DataSetsCancel();
    } catch (const EAbort &) {
        if (t.state() == db::DatasetState::Insert)
            f->setValue(codigo);
        throw;
    }
    // With a CHAVE parameter the data set is reopened for this code; without one the record is
    // sought among the rows already open, ignoring case.
    if (t.findParam(QStringLiteral("CHAVE"))) {
        t.close();
        t.paramByName(QStringLiteral("CHAVE")).setValue(codigo);
        t.open();
    } else {
        t.locate(campo_, codigo, int(db::LocateOption::CaseInsensitive));
    }
    janela_->ExecutarAoMostrarRegistro();
    return true;
}
