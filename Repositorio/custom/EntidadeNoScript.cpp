// The entity as the routines reach it, and the items of a record window's entity.
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldKinds.h"

#include <algorithm>

namespace {

// Integer and floating-point columns count as numeric. A column without a field object counts as
// not numeric.
bool EntidadeNoScriptColunaNumerica(const TInfoCmp &cmp)
{
    const db::Field *campo = cmp.ObterCampo();
    return campo && (db::isFloatType(campo->dataType()) || db::isIntegerType(campo->dataType()));
}

// Accepts a boolean or a number, where 0 is false and anything else true. Text or a null result
// raises an error quoting the filter, so a mistyped condition is reported instead of silently
// matching no row.
bool EntidadeNoScriptComoLogico(const QVariant &v, const QString &filtro)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() != 0;
    default:
        throw EErro(QStringLiteral("A condição '%1' não resultou em um valor lógico").arg(filtro));
    }
}

}

TObjTabela *TObjTabela::CriarEntidadeDoScript(const QString &tabela, QObject *dono)
{
    // Started without an owner, so that it finds no window's engine and record to take over.
    std::unique_ptr<TObjTabela> entidade(CriarEntidade(tabela, nullptr));
    // Atualizar runs while the unique_ptr still owns the object, so an exception there frees it.
    // The owner is attached only afterwards, and release then leaves the lifetime to that parent;
    // with a null owner the caller must delete the object.
    entidade->Atualizar();
    entidade->setParent(dono);
    return entidade.release();
}

void TObjTabela::RegistrarNoScript()
{
    // The creator is set on the compiler class, not on an instance. The lambda states QObject * as
    // its return type because the entity pointer must be converted to the type the callback uses.
    TCompiladorPascal::DefinirCriadorDeEntidade(
        [](const QString &tabela, QObject *dono) -> QObject * { return CriarEntidadeDoScript(tabela, dono); });
}

// The master comes first, when there is one, followed by the item datasets.
QList<db::Dataset *> TObjTabela::DataSetsDoScript()
{
    QList<db::Dataset *> lista;
    if (mestre_)
        lista << mestre_;
    return lista << DataSetsDeItens();
}

void TObjTabela::InserirDoScript()
{
    // A row can be appended only to an open dataset, so a closed master is opened first.
    if (!mestre_->isActive())
        mestre_->open();
    mestre_->append();
}

// True when the engine is borrowed instead of created by this object, and that engine names this
// very object as its entity.
bool TObjTabela::EntidadeDoDono() const
{
    return motor_ && !motorProprio_ && motor_->ObjTabela() == this;
}

// Returns the total, largest or smallest value of a column over the rows that pass the filter. For
// 5, null, -2 and 7 without a filter the total is 10, the largest 7 and the smallest -2. An
// unknown table or column raises; a column that is not numeric gives 0.
double TObjTabela::ObterValorDaColuna(const QString &tabela, const QString &coluna, const QString &filtro,
                                      TValorDaColuna valor)
{
    TInfoTab *info = ObterInfoTab(tabela);
    if (!info)
        throw EErro(QStringLiteral("Tabela '") + tabela + QStringLiteral("' não encontrada"));
    TInfoCmp *cmp = info->ObterInfoCmp(coluna);
    if (!cmp)
        throw EErro(QStringLiteral("Coluna '") + coluna + QStringLiteral("' não existe na tabela '") + tabela + u'\'');
    if (!EntidadeNoScriptColunaNumerica(*cmp))
        return 0;
    // The filter reads the columns of the row under test by their names.
    int linha = 0;
    std::unique_ptr<TCompiladorPascal> condicao;
    if (!filtro.trimmed().isEmpty()) {
        condicao = std::make_unique<TCompiladorPascal>(nullptr);
        // The resolver holds linha by reference, so one compiled helper serves all rows: the loop
        // changes linha before each evaluation. A name that is not a column of the table returns
        // false, which leaves it unresolved here.
        condicao->DefinirResolvedorDeNomes([info, &linha](const QString &nome, QVariant &v) {
            TInfoCmp *irmao = info->ObterInfoCmp(nome);
            if (!irmao)
                return false;
            v = irmao->ValorAtual(linha);
            // A null number reads 0, as the routines read fields.
            if (v.isNull() && EntidadeNoScriptColunaNumerica(*irmao))
                v = 0;
            return true;
        });
    }
    double resultado = 0;
    bool contou = false;
    // Records are numbered from 1, so the last one is equal to the count.
    for (int registro = 1; registro <= cmp->QuantidadeDeValores(); ++registro) {
        const QVariant v = cmp->ValorAtual(registro);
        // A null in the measured column drops the row before the filter is evaluated. Nulls in the
        // columns the filter reads are handled differently: numeric ones become 0 in the resolver.
        if (v.isNull())
            continue;
        if (condicao) {
            // Must be set before the evaluation, or the filter would read the columns of the
            // previous row.
            linha = registro;
            if (!EntidadeNoScriptComoLogico(condicao->AvaliarExpressao(filtro), filtro))
                continue;
        }
        const double x = v.toDouble();
        // The largest and the smallest start from the first value counted, so values all of one
        // sign are not measured against a 0 none of them is.
        if (!contou && valor != TValorDaColuna::Total) {
            // For -3 and -8 the largest starts at -3 and stays there; starting from 0 would
            // wrongly give 0.
            resultado = x;
            contou = true;
            continue;
        }
        contou = true;
        switch (valor) {
        case TValorDaColuna::Total: resultado += x; break;
        case TValorDaColuna::Maior: resultado = std::max(resultado, x); break;
        case TValorDaColuna::Menor: resultado = std::min(resultado, x); break;
        }
    }
    // Still 0 when no row counted, so a caller cannot tell an empty selection from a real result
    // of 0.
    return resultado;
}

// Finds a detail the window itself brought for the table, matching the table name in its SQL
// without regard to case. The master and the datasets this object registered are skipped, so it
// never finds its own. The first match wins; without a record window the result is null.
db::Dataset *TObjTabela::DetalheDaJanela(const QString &tabela) const
{
    auto *edicao = qobject_cast<TEdicaoBase *>(motor_ ? motor_->Janela() : nullptr);
    if (!edicao)
        return nullptr;
    const std::vector<db::Dataset *> &nossos = detalhesNaJanela_.dados;
    for (db::Dataset *d : edicao->Detalhes)
        if (d != mestre_ && std::find(nossos.begin(), nossos.end(), d) == nossos.end() &&
            ExtrairTabelaDoSQL(d->sqlText()).trimmed().compare(tabela.trimmed(), Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

// Keeps one data source per dataset, made on first use. They are held by unique_ptr, so the
// pointers handed out stay valid when the list grows.
db::DataSource *TObjTabela::FonteDoItem(db::Dataset &dados)
{
    for (const auto &fonte : fontesDosItens_)
        if (fonte->dataset() == &dados)
            return fonte.get();
    fontesDosItens_.push_back(std::make_unique<db::DataSource>(&dados));
    return fontesDosItens_.back().get();
}

void TObjTabela::LigarItemAJanela(db::Dataset &dados, db::Dataset &mestre)
{
    auto *edicao = qobject_cast<TEdicaoBase *>(motor_ ? motor_->Janela() : nullptr);
    if (!edicao)
        return;
    // Items of the window's own record hang on the window's source; items of another item hang on
    // that item's source, which allows nested levels.
    db::DataSource *doMestre = &mestre == &edicao->TabelaEdicao ? &edicao->dtsTabelaEdicao : FonteDoItem(mestre);
    // As the window's own details: its key parameter follows the master's row, and the save
    // fills the link from the master and applies the rows after it (tag 0).
    QPointer<TEdicaoBase> janela(edicao);
    dados.setTag(0);
    // The handlers hold a guarded pointer, because the dataset may outlive the window; once it is
    // gone they do nothing. They are set before open so that the first opening passes through them
    // too.
    dados.beforeOpen.set([janela](db::Dataset &d) {
        if (janela)
            janela->DoBeforeOpen(d);
    });
    dados.afterOpen.set([janela](db::Dataset &d) {
        if (janela)
            janela->DoAfterOpen(d);
    });
    dados.setMasterSource(doMestre);
    dados.open();
    // Recorded only after the open succeeded, so a failed opening leaves nothing to take out of
    // the window later.
    detalhesNaJanela_.janela = edicao;
    detalhesNaJanela_.dados.push_back(&dados);
    edicao->RegistrarDetalhe(*FonteDoItem(dados));
}

// Takes the registered datasets out of the window's lists, so that it keeps no pointer to them
// after this object is gone. If the window went first there is nothing to undo.
TObjTabela::TDetalhesNaJanela::~TDetalhesNaJanela()
{
    auto *edicao = qobject_cast<TEdicaoBase *>(janela.data());
    if (!edicao)
        return;
    for (db::Dataset *d : dados)
        for (size_t i = edicao->Detalhes.size(); i-- > 0;)
            if (edicao->Detalhes[i] == d) {
                edicao->Detalhes.erase(edicao->Detalhes.begin() + qsizetype(i));
                // The source at the same index belongs to the detail and goes with it; the size
                // test covers a shorter list of sources.
                if (i < edicao->FontesDosDetalhes.size())
                    edicao->FontesDosDetalhes.erase(edicao->FontesDosDetalhes.begin() + qsizetype(i));
            }
}
