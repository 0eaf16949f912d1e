/*
 * Opens a database table and the tables hanging from it as one object that is loaded, edited,
 * saved and deleted together. Iniciar finds or makes the engine, chooses the master dataset and
 * walks the item tables depth first into itens_, where an entry holds a dataset, its master and
 * the keys that link them. On the datasets the entity links itself, chained events carry a move
 * downwards: pending item rows are posted before the master scrolls, and the items are reopened on
 * the new key afterwards. Gravar relies on the list's order, masters ahead of their items. Iniciar
 * has to run before the data methods, since mestre_ is null until then.
 */
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace {

// The routines bound to the entity's tables and their bound fields, SQL before Pascal; line 4
// is the list of the entity's tables.
QStringList SqlDosProcedimentos(const QString &condicao)
{
    // The left join gives one row per parameter, and a routine without parameters still gets one
    // row with null parameter columns. The condition must end in "where" or "and", because more
    // predicates follow it on the same line. Lines count from 0, so the table list is the fifth
    // string; adding a line above it would break the setSqlLine(4) in Iniciar.
    return {QStringLiteral("select p.Nome, p.Linguagem, p.Tipo as TipoPrg, p.Tabela, p.Fonte, r.idPrgAgrPar,"),
            QStringLiteral("  r.Tabela as TabelaPar, r.Campo, r.Tipo as TipoPar, p.idPrgAgr"),
            QStringLiteral("from PrgAgr p left join PrgAgrPar r on r.fkPrgAgr = p.idPrgAgr"),
            condicao + QStringLiteral(" p.Linguagem in ('SQL','Pascal') and p.Tipo in ('Cálculo','Validação','Propagação') and p.Tabela in"),
            QStringLiteral("/*Linha 4*/('')"),
            QStringLiteral("order by p.Linguagem desc, p.idPrgAgr, r.idPrgAgrPar")};
}

// Null when the owner is neither kind of window or has no engine yet; Iniciar then makes a private
// one.
TLibCamposAgregados *MotorDaJanela(QObject *dono)
{
    if (auto *janela = qobject_cast<TJanela *>(dono))
        return qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
    if (auto *form = qobject_cast<TFormBase *>(dono))
        return qobject_cast<TLibCamposAgregados *>(form->LibCamposAgregados);
    return nullptr;
}

}

// With a null owner the caller must delete the result; otherwise the QObject parent does.
TObjTabela *TObjTabela::CriarEntidade(const QString &tabela, QObject *dono)
{
    auto *entidade = new TObjTabela(dono);
    try {
        entidade->Iniciar(tabela);
    } catch (...) {
        // The destructor undoes what Iniciar had already done: it unbinds the entity from the
        // window's engine, or deletes the private one.
        delete entidade;
        throw;
    }
    return entidade;
}

TObjTabela::TObjTabela(QObject *dono) : QObject(dono)
{
    for (db::Dataset *q : {&qryPrgAgrComPars, &qryPrgAgrComParsParaDepuracao, &qryPrgAgrComParsParaEdicao})
        q->setLockType(db::LockType::ReadOnly);
    // Only the text is set here. Iniciar adds the connection and the table list, which is not
    // known until the items have been found.
    qryPrgAgrComPars.setSql(SqlDosProcedimentos(QStringLiteral("where p.Status = 'Ativo' and")));
    qryPrgAgrComParsParaDepuracao.setSql(SqlDosProcedimentos(QStringLiteral("where p.Depuracao = 'Sim' and")));
    qryPrgAgrComParsParaEdicao.setSql(SqlDosProcedimentos(QStringLiteral("where")));
}

TObjTabela::~TObjTabela()
{
    // The engine may have died first, which the QPointer shows as null, or may be bound to another
    // entity by now, whose binding must stay.
    if (motor_ && motor_->ObjTabela() == this)
        motor_->VincularObjTabela(nullptr);
    // A private engine is created without a parent, so nothing else would delete it.
    if (motorProprio_)
        delete motor_.data();
}

// The order matters: the engine comes before the datasets that take its fields, the table list is
// seeded before the item search that tests it, and the procedure query gets the list only after
// that search has completed it.
void TObjTabela::Iniciar(const QString &tabela)
{
    tabela_ = tabela.trimmed();
    motor_ = MotorDaJanela(parent());
    auto *edicao = qobject_cast<TEdicaoBase *>(parent());
    if (!motor_) {
        motor_ = new TLibCamposAgregados(nullptr);
        motorProprio_ = true;
    }
    motor_->VincularObjTabela(this);
    if (edicao)
        motor_->DefinirEntidadeDaJanela(this);
    listaDeTabelas_ = TextoParaLiteralSQL(tabela_);
    // The customisation's own tables and those of operators and rights are never edited as entities.
    if (TabelaProtegida(tabela_))
        throw EErro(QStringLiteral("A tabela '%1' não pode ser aberta como entidade").arg(tabela_));
    chave_ = TLibCamposAgregados::ObterCampoChave(tabela_);
    if (chave_.isEmpty())
        throw EErro(QStringLiteral("Campo chave não foi definido para a tabela '%1'").arg(tabela_));
    // The record window's dataset is used as it is, with no chained events, because the window
    // drives it. In other cases the entity makes a master that holds the row of one key, given
    // through :CHAVE.
    if (edicao && motor_->Janela() == edicao) {
        mestre_ = &edicao->TabelaEdicao;
    } else {
        mestreProprio_ = std::make_unique<db::Dataset>(QStringLiteral("Tabela"));
        mestre_ = mestreProprio_.get();
        mestre_->setOwner(this);
        mestre_->setConnection(&ModuloDados->Empresa);
        mestre_->setSql(QStringLiteral("select * from %1 where %2=:CHAVE").arg(QuotarIdentificador(tabela_), QuotarIdentificador(chave_)));
        mestre_->paramByName(QStringLiteral("CHAVE")).setType(db::FieldType::Integer);
        motor_->AcrescentarCamposDaEntidade(*mestre_, tabela_, chave_);
        // Opening, inserting and scrolling can all change the master's key, so each one realigns
        // the items. Pending item rows are posted before the scroll, while the master is still on
        // the row they belong to.
        mestre_->afterOpen.chain([this](db::Dataset &d) { AtualizarItens(d); });
        mestre_->afterInsert.chain([this](db::Dataset &d) { AtualizarItens(d); });
        mestre_->afterScroll.chain([this](db::Dataset &d) { AtualizarItens(d); });
        mestre_->beforeScroll.chain([this](db::Dataset &d) { GravarItensPendentes(d); });
    }
    AcrescentarItens(tabela_, chave_, mestre_);
    db::Dataset &procedimentos = qryPrgAgrComPars;
    if (motor_->EmModoDeDepuracao())
        procedimentos.setSql(qryPrgAgrComParsParaDepuracao.sql());
    procedimentos.close();
    procedimentos.setConnection(&ModuloDados->EmpresaAdm);
    procedimentos.setSqlLine(4, u'(' + listaDeTabelas_ + u')');
}

void TObjTabela::Atualizar()
{
    // When the entity made the master, opening it also opens the items through the afterOpen
    // chain.
    if (mestre_ && !mestre_->isActive())
        mestre_->open();
    AtualizarProcedimentosVinculados();
}

TInfoTab *TObjTabela::ObterInfoTab(const QString &tabela) const { return motor_ ? motor_->ObterInfoTab(tabela) : nullptr; }

TInfoTab *TObjTabela::ObterInfoTabDoDataSet(const db::Dataset &dados) const
{
    return motor_ ? motor_->ObterInfoTabDoDataSet(dados) : nullptr;
}

db::Dataset *TObjTabela::ObterDataSetDaTabela(const QString &tabela)
{
    if (!mestre_)
        return nullptr;
    // Both names go through the same conversion to an identifier and are compared without case, so
    // a table is found even if its SQL spells it differently from the caller.
    const QString procurada = CriarIdentificadorValido(nullptr, tabela);
    auto le = [&procurada](const db::Dataset &d) {
        return CriarIdentificadorValido(nullptr, ExtrairTabelaDoSQL(d.sqlText())).compare(procurada, Qt::CaseInsensitive) == 0;
    };
    if (le(*mestre_))
        return mestre_;
    for (const TItem &item : itens_)
        if (le(*item.dados))
            return item.dados;
    return nullptr;
}

void TObjTabela::ListarTabelas(QStringList &tabelas) const
{
    if (mestre_)
        tabelas << ExtrairTabelaDoSQL(mestre_->sqlText());
    for (const TItem &item : itens_)
        tabelas << ExtrairTabelaDoSQL(item.dados->sqlText());
}

// Direct items only, not the items of items; they are appended to whatever the list already holds.
void TObjTabela::ObterItensDoDataSet(const db::Dataset &mestre, QList<db::Dataset *> &itens) const
{
    for (const TItem &item : itens_)
        if (item.mestre == &mestre)
            itens << item.dados;
}

QString TObjTabela::ListaDeTabelas() const { return listaDeTabelas_; }

QList<db::Dataset *> TObjTabela::DataSetsDeItens() const
{
    QList<db::Dataset *> lista;
    for (const TItem &item : itens_)
        lista << item.dados;
    return lista;
}

// True only when the engine's window is a record window and is also this entity's owner.
// AcrescentarItem uses it to decide whether the window or the entity links the items.
bool TObjTabela::ServeEdicao() const
{
    return motor_ && qobject_cast<TEdicaoBase *>(motor_->Janela()) && motor_->Janela() == parent();
}

void TObjTabela::AcrescentarItens(const QString &tabela, const QString &chave, db::Dataset *mestre)
{
    // The dictionary's item tables first: a table in both gets the dictionary's dataset only.
    for (const TInfoTabelaDicionario &d : TabelasDoDicionario())
        for (const TInfoCampoDicionario *campo : CamposDaTabela(&d)) {
            // A blank mode or "Não" marks a field that does not make its table an item.
            const QString modo = campo->Item.trimmed();
            if (modo.isEmpty() || modo.compare(u"Não", Qt::CaseInsensitive) == 0)
                continue;
            if (campo->TabelaRelacionada.trimmed().toUpper() != tabela.trimmed().toUpper())
                continue;
            // The search is for the quoted name, so a table whose name is part of another is not
            // mistaken for it: 'PEDIDO' is not found in a list holding only 'PEDIDOITEM'.
            if (!listaDeTabelas_.contains(TextoParaLiteralSQL(d.Nome), Qt::CaseInsensitive))
                AcrescentarItem(d.Nome, TLibCamposAgregados::ObterCampoChave(d.Nome), chave, mestre);
            // One field pointing at the master is enough; a second one in the same table must not
            // add it again.
            break;
        }
    db::Dataset q(QStringLiteral("qryItensDaTabAgr"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select * from TABAGR where ITEM_DE = :tabela order by ITEM_MODO DESC, TITULO"));
    q.paramByName(QStringLiteral("tabela")).setValue(tabela);
    q.open();
    // The rows are copied and the query closed before any item is added, because AcrescentarItem
    // comes back into this method and would otherwise hold one open query per level.
    QList<QPair<QString, QString>> achados;
    for (q.first(); !q.eof(); q.next())
        achados << qMakePair(q.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                             q.fieldByName(QStringLiteral("CHAVE")).asString().trimmed());
    q.close();
    for (const auto &[nome, itemChave] : achados)
        // A table already in the entity ends cycles and repeats.
        if (!nome.isEmpty() && !listaDeTabelas_.contains(TextoParaLiteralSQL(nome), Qt::CaseInsensitive))
            AcrescentarItem(nome, itemChave, chave, mestre);
}

// Protected tables are skipped silently, but an item without a key or a foreign key refuses the
// whole entity by throwing. The table enters the list before its own items are searched, which is
// what stops a cycle: with A over B and B over A, A is already listed when B is searched.
void TObjTabela::AcrescentarItem(const QString &item, const QString &itemChave, const QString &chave, db::Dataset *mestre)
{
    if (TabelaProtegida(item))
        return;
    QString modo;
    const QString estrangeira = TLibCamposAgregados::ObterChaveDeItem(item, modo);
    if (itemChave.isEmpty())
        throw EErro(QStringLiteral("Campo chave não foi definido para a tabela '%1'").arg(item));
    if (estrangeira.isEmpty())
        throw EErro(QStringLiteral("Chave estrangeira não foi definida para a tabela '%1'").arg(item));
    TItem novo;
    novo.tabela = item;
    novo.mestre = mestre;
    novo.chave = itemChave;
    novo.chaveEstrangeira = estrangeira;
    novo.chaveDoMestre = chave;
    // The parameter is named after the master's key, turned into an identifier so that it can
    // follow the colon in the SQL.
    novo.parametro = CriarIdentificadorValido(nullptr, chave);
    novo.proprio = true;
    if (db::Dataset *daJanela = ServeEdicao() ? DetalheDaJanela(item) : nullptr) {
        // The window's own detail of the table: the window links and saves it.
        novo.dados = daJanela;
        novo.proprio = false;
        itens_.push_back(novo);
        listaDeTabelas_ += u',' + TextoParaLiteralSQL(item);
        AcrescentarItens(item, itemChave, novo.dados);
        return;
    }
    auto dados = std::make_unique<db::Dataset>(CriarIdentificadorValido(nullptr, item));
    dados->setOwner(this);
    dados->setConnection(mestre->connection() ? mestre->connection() : &ModuloDados->Empresa);
    // With item ITENS, foreign key fkPedido, master key idPedido and item key idItem, this selects
    // the ITENS rows where fkPedido equals :idPedido, ordered by idItem.
    dados->setSql(QStringLiteral("select * from %1 where %2=:%3 order by %4")
                      .arg(QuotarIdentificador(item), QuotarIdentificador(estrangeira), novo.parametro, QuotarIdentificador(itemChave)));
    dados->paramByName(novo.parametro).setType(db::FieldType::Integer);
    novo.dados = dados.get();
    if (ServeEdicao()) {
        // The record window links and saves its details itself.
        dados->setLockType(db::LockType::BatchOptimistic);
        // proprio tells who keeps the item on its master's row, not who owns the memory: this
        // dataset still goes into itensProprios_, yet AtualizarItens passes over it.
        novo.proprio = false;
        LigarItemAJanela(*dados, *mestre);
    } else {
        db::Dataset *d = dados.get();
        // An item is master to its own items, so it gets the same handlers. Reopening it fires its
        // afterOpen, which reopens the next level, and a change at the top thus reaches the
        // bottom.
        d->beforePost.chain([this](db::Dataset &x) { AntesDeGravarItem(x); });
        d->afterOpen.chain([this](db::Dataset &x) { AtualizarItens(x); });
        d->afterInsert.chain([this](db::Dataset &x) { AtualizarItens(x); });
        d->afterScroll.chain([this](db::Dataset &x) { AtualizarItens(x); });
        d->beforeScroll.chain([this](db::Dataset &x) { GravarItensPendentes(x); });
        motor_->AcrescentarCamposDaEntidade(*d, item, itemChave);
    }
    itensProprios_.push_back(std::move(dados));
    itens_.push_back(novo);
    listaDeTabelas_ += u',' + TextoParaLiteralSQL(item);
    // The pointer comes from novo because dados was moved from above. The entry was pushed before
    // this call, which puts a master ahead of its items in itens_.
    AcrescentarItens(item, itemChave, novo.dados);
}

// Reloads the direct items the entity links itself; deeper levels follow through the events of the
// reopened datasets.
void TObjTabela::AtualizarItens(db::Dataset &mestre)
{
    for (TItem &item : itens_) {
        if (item.mestre != &mestre || !item.proprio)
            continue;
        const db::Field *campo = mestre.isActive() ? mestre.findField(item.chaveDoMestre) : nullptr;
        // A closed master, or one without the key field, counts as key 0.
        const int valor = campo ? campo->asInteger() : 0;
        db::Param &p = item.dados->paramByName(item.parametro);
        // Reopens only when needed: with the parameter at 7, a master on key 7 leaves an open item
        // alone and one on key 8 reloads it. An item still being edited is reloaded even on the
        // same key.
        if (!item.dados->isActive() || p.value().isNull() || p.value().toInt() != valor || item.dados->isEditing()) {
            item.dados->close();
            p.setValue(valor);
            item.dados->open();
        }
    }
}

// For items with the entity's own hooks, the post passes through AntesDeGravarItem, which may save
// the master first.
void TObjTabela::GravarItensPendentes(db::Dataset &mestre)
{
    for (TItem &item : itens_)
        if (item.mestre == &mestre && item.dados->isEditing())
            item.dados->post();
}

// Fills the foreign key of a new item row from its master. If the master has no key yet it is
// posted first; when that master is itself an item, its own beforePost does the same one level up,
// so the chain is saved from the top down.
void TObjTabela::AntesDeGravarItem(db::Dataset &dados)
{
    auto it = std::find_if(itens_.begin(), itens_.end(), [&dados](const TItem &i) { return i.dados == &dados; });
    if (it == itens_.end())
        return;
    db::Field &estrangeira = dados.fieldByName(it->chaveEstrangeira);
    // A row that already names its master is left as it is.
    if (!estrangeira.isNull())
        return;
    db::Dataset &mestre = *it->mestre;
    int valor = mestre.fieldByName(it->chaveDoMestre).asInteger();
    // Key 0 means the master row has not been saved. If nothing was filled in on it, the error
    // stops a blank master from being stored just to hold the item.
    if (valor == 0) {
        TInfoTab *info = ObterInfoTabDoDataSet(mestre);
        if (!info || !info->FoiModificado()) {
            const QString tabela = ExtrairTabelaDoSQL(mestre.sqlText());
            throw EErro(QStringLiteral("Nenhum campo na tabela '%1' foi preenchido, para continuar é necessário preencher pelo menos um campo")
                            .arg(TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo"))));
        }
        if (!mestre.isEditing())
            mestre.edit();
        mestre.post();
        // Read again because the key is expected to exist only after the post.
        valor = mestre.fieldByName(it->chaveDoMestre).asInteger();
    }
    // The parameter follows the new key, say from 0 to 15, so that a later AtualizarItens sees no
    // difference and does not reload the posted rows.
    dados.paramByName(it->parametro).setValue(valor);
    estrangeira.setValue(valor);
}

// Reopening fires the afterOpen chain of a master made here, which brings the items along. When
// the key is not found the dataset stays open and empty, and the result is false.
bool TObjTabela::Localizar(const QVariant &chave)
{
    mestre_->close();
    mestre_->paramByName(QStringLiteral("CHAVE")).setValue(chave);
    mestre_->open();
    return mestre_->recordCount() == 1;
}

// Looks at stored columns only, leaving out calculated and lookup ones. A value put there by code
// counts like a typed one.
bool TObjTabela::AlgumCampoPreenchido(const db::Dataset &dados)
{
    for (int i = 0; i < dados.fieldCount(); ++i)
        if (dados.field(i).kind() == db::FieldKind::Data && !dados.field(i).isNull())
            return true;
    return false;
}

// Copies only the rows in edit or insert, master first, so that RestaurarDigitados puts a master
// back before its items. Values are kept by field name because the datasets are reopened in
// between.
std::vector<TObjTabela::TDigitado> TObjTabela::TomarDigitados() const
{
    std::vector<TDigitado> digitados;
    auto tomar = [&digitados](db::Dataset &d, const QString &chave) {
        if (!d.isEditing())
            return;
        TDigitado t;
        t.dados = &d;
        t.estado = d.state();
        t.chave = chave;
        if (const db::Field *c = d.findField(chave))
            t.valorDaChave = c->value();
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.field(i).kind() == db::FieldKind::Data)
                t.valores << qMakePair(d.field(i).fieldName(), d.field(i).value());
        digitados.push_back(t);
    };
    tomar(*mestre_, chave_);
    for (const TItem &item : itens_)
        tomar(*item.dados, item.chave);
    return digitados;
}

void TObjTabela::RestaurarDigitados(const std::vector<TDigitado> &digitados)
{
    // The rows the rolled-back transaction wrote are gone from the database: read them again,
    // then put the typed values back in the state they had, with the keys they had before.
    if (mestre_->isEditing())
        mestre_->cancel();
    mestre_->close();
    mestre_->open();
    for (const TDigitado &t : digitados) {
        db::Dataset &d = *t.dados;
        if (!d.isActive())
            d.open();
        if (d.isEditing())
            d.cancel();
        if (t.estado == db::DatasetState::Edit) {
            // A row no longer in the database cannot be put back in edit, so its values are
            // dropped and the next one is tried.
            if (!d.locate(t.chave, t.valorDaChave))
                continue;
            d.edit();
        } else {
            d.append();
        }
        // Fields that already hold the value are not written, which avoids needless change events.
        for (const auto &[nome, valor] : t.valores)
            if (db::Field *f = d.findField(nome); f && f->value() != valor)
                f->setValue(valor);
    }
}

void TObjTabela::Gravar()
{
    db::Connection &conexao = mestre_->connection() ? *mestre_->connection() : ModuloDados->Empresa;
    // If the caller already has a transaction open, this joins it: no commit, rollback or
    // restoring of values happens here, and the error simply goes up to the caller.
    const bool propria = !conexao.inTransaction();
    // Taken before the first post, since posting ends the edit state the copy depends on.
    const std::vector<TDigitado> digitados = TomarDigitados();
    if (propria)
        conexao.beginTransaction();
    try {
        // The master goes first so that its key exists when the items need it.
        if (mestre_->isEditing())
            mestre_->post();
        // Items in the order found, which is depth first from the master.
        for (TItem &item : itens_) {
            db::Dataset &d = *item.dados;
            // A new item row with no stored column filled is not posted; it is still in insert at
            // the next test and is cancelled there. A posted row has left that state and is
            // untouched.
            if (d.state() == db::DatasetState::Edit || (d.state() == db::DatasetState::Insert && AlgumCampoPreenchido(d)))
                d.post();
            if (d.state() == db::DatasetState::Insert)
                d.cancel();
        }
        if (propria)
            conexao.commit();
    } catch (...) {
        if (propria) {
            conexao.rollback();
            // A failure while restoring is only logged, so that the error that leaves is the one
            // that made the save fail.
            try {
                RestaurarDigitados(digitados);
            } catch (...) {
                RegistrarLog(QStringLiteral("Valores digitados da entidade '%1' não puderam ser restaurados").arg(tabela_));
            }
        }
        throw;
    }
}

// Deletes from the bottom up: the items of a row are removed before the row itself, so no foreign
// key is left pointing at a deleted master. Closed items are skipped.
void TObjTabela::ExcluirItensDe(db::Dataset &mestre)
{
    for (TItem &item : itens_) {
        if (item.mestre != &mestre)
            continue;
        db::Dataset &d = *item.dados;
        if (!d.isActive())
            continue;
        if (d.isEditing())
            d.cancel();
        // Goes back to the first row after each removal and ends when none is left. Being on the
        // row matters, because its own items are loaded for the current row.
        for (d.first(); !d.isEmpty(); d.first()) {
            ExcluirItensDe(d);
            d.remove();
        }
    }
}

void TObjTabela::Excluir()
{
    db::Connection &conexao = mestre_->connection() ? *mestre_->connection() : ModuloDados->Empresa;
    // The same rule as in Gravar: only a transaction begun here is committed or rolled back here.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.beginTransaction();
    try {
        ExcluirItensDe(*mestre_);
        if (mestre_->isEditing())
            mestre_->cancel();
        if (!mestre_->isEmpty())
            mestre_->remove();
        if (propria)
            conexao.commit();
    } catch (...) {
        if (propria)
            conexao.rollback();
        throw;
    }
}

// The dataset states are tested first. A master in insert does not count by its state alone; it is
// left to the comparison with the base values.
bool TObjTabela::FoiModificado() const
{
    if (mestre_ && mestre_->state() == db::DatasetState::Edit)
        return true;
    for (const TItem &item : itens_) {
        const db::Dataset &d = *item.dados;
        if (d.state() == db::DatasetState::Edit || (d.state() == db::DatasetState::Insert && AlgumCampoPreenchido(d)))
            return true;
    }
    return ValorBaseFoiModificado();
}

bool TObjTabela::ValorBaseFoiModificado() const
{
    TInfoTab *info = mestre_ ? ObterInfoTabDoDataSet(*mestre_) : nullptr;
    // The next statement uses info, so this depends on LevantarErro not returning.
    if (!info)
        LevantarErro();
    if (info->FoiModificado())
        return true;
    for (const TItem &item : itens_) {
        TInfoTab *doItem = ObterInfoTabDoDataSet(*item.dados);
        if (!doItem)
            return false;
        if (doItem->FoiModificado())
            return true;
    }
    return false;
}

// Does nothing when the master has no descriptor; an item without one is merely skipped.
void TObjTabela::AtualizarValoresBase()
{
    TInfoTab *info = mestre_ ? ObterInfoTabDoDataSet(*mestre_) : nullptr;
    if (!info)
        return;
    info->AtualizarValoresBase();
    for (const TItem &item : itens_)
        if (TInfoTab *doItem = ObterInfoTabDoDataSet(*item.dados))
            doItem->AtualizarValoresBase();
}

void TObjTabela::AtualizarCamposAgregados()
{
    if (motor_ && mestre_)
        motor_->AcrescentarCamposDaEntidade(*mestre_, tabela_, QString());
    if (motor_)
        for (const TItem &item : itens_)
            motor_->AcrescentarCamposAgregados(*item.dados, ExtrairTabelaDoSQL(item.dados->sqlText()), QString());
}

void TObjTabela::Desabilitar()
{
    // Disabling in the middle of a re-enable is refused, while a repeated call during a disable
    // just returns.
    if (reabilitando_)
        LevantarErro();
    if (desabilitando_)
        return;
    desabilitando_ = true;
    // Clears the flag on every way out, exceptions included; a flag left set would make Reabilitar
    // fail from then on.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{desabilitando_};
    QList<db::Dataset *> todos{mestre_};
    todos << DataSetsDeItens();
    for (db::Dataset *d : todos)
        if (TInfoTab *info = ObterInfoTabDoDataSet(*d))
            info->Desabilitar();
}

void TObjTabela::Reabilitar(bool dispararDeNovo)
{
    if (desabilitando_)
        LevantarErro();
    // Calls may nest. Only the outermost finds the flag clear, and a nested one puts back true on
    // leaving, so the outer call is still marked as running.
    const bool externo = !reabilitando_;
    const bool antes = reabilitando_;
    reabilitando_ = true;
    struct Fim {
        bool &b;
        bool valor;
        ~Fim() { b = valor; }
    } fim{reabilitando_, antes};
    QList<db::Dataset *> todos{mestre_};
    todos << DataSetsDeItens();
    for (db::Dataset *d : todos) {
        TInfoTab *info = ObterInfoTabDoDataSet(*d);
        if (!info) {
            // Without the master's descriptor the whole operation ends, while an item without one
            // is passed over.
            if (d == mestre_)
                return;
            continue;
        }
        info->Reabilitar();
        // Runs after the descriptor's events are back, so that they take part in this after-open;
        // the resynchronisation comes last and sees its results.
        if (dispararDeNovo && externo && d->isActive())
            d->afterOpen(*d);
        motor_->RessincronizarInfoTab(*info);
    }
}
