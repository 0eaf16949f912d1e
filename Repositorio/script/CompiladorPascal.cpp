#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"

#include <algorithm>

namespace {
TCompiladorPascal::TExecutor &executor()
{
    static TCompiladorPascal::TExecutor e;
    return e;
}
}

TCompiladorPascal::TCompiladorPascal(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("CompiladorPascal"));
    qryPrgAgrPorId.setLockType(db::LockType::ReadOnly);
    qryPrgAgrPorId.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
}

TCompiladorPascal::~TCompiladorPascal() = default;

TCompiladorPascal::TExecutor TCompiladorPascal::DefinirExecutor(TExecutor novo)
{
    TExecutor antes = std::move(executor());
    executor() = std::move(novo);
    return antes;
}

void TCompiladorPascal::CarregarPrograma(int idPrgAgr)
{
    fonte_.clear();
    qryPrgAgrPorId.close();
    if (!ModuloDados)
        return;
    qryPrgAgrPorId.setConnection(&ModuloDados->EmpresaAdm);
    qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(idPrgAgr);
    qryPrgAgrPorId.open();
    if (!qryPrgAgrPorId.isEmpty())
        if (db::Field *fonte = qryPrgAgrPorId.findField(QStringLiteral("Fonte")))
            fonte_ = fonte->asString();
}

QString TCompiladorPascal::ObterNomeDaRotina() const
{
    if (!qryPrgAgrPorId.isActive() || qryPrgAgrPorId.isEmpty())
        return {};
    return qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString();
}

void TCompiladorPascal::AcrescentarEvento(const QString &nome, const QString &assinatura, QObject *controle,
                                          const QString &legenda)
{
    eventos_.emplace_back(nome, controle, legenda, assinatura);
}

void TCompiladorPascal::Compilar() {}

bool TCompiladorPascal::ExecutarEvento(const QString &nome, QVariantList *argumentos, bool silencioso)
{
    const bool registrado = std::any_of(eventos_.begin(), eventos_.end(),
                                        [&](const TEvento &e) { return e.ObterNome().compare(nome, Qt::CaseInsensitive) == 0; });
    if (!registrado)
        throw EErro(QStringLiteral("Evento '") + nome + QStringLiteral("' não definido para a unit '") +
                    ObterNomeDaRotina() + u'\'');
    if (!executor())
        return false;
    try {
        return executor()(*this, nome, argumentos);
    } catch (const EAbort &) {
        if (silencioso)
            return true;
        throw;
    } catch (const std::exception &e) {
        if (!silencioso)
            throw;
        MostrarExcecaoNucleo(parent(), e, QStringLiteral("TCompiladorPascal::ExecutarEvento"));
        return true;
    }
}
