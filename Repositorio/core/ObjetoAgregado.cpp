#include "Repositorio/core/ObjetoAgregado.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

TObjetoDoParametro TObjetoDoParametro::DoVariant(const QVariant &valor)
{
    const QMetaType tipo = valor.metaType();
    if (tipo == QMetaType::fromType<db::Dataset *>())
        return valor.value<db::Dataset *>();
    if (tipo == QMetaType::fromType<db::Field *>())
        return valor.value<db::Field *>();
    if (tipo.flags().testFlag(QMetaType::PointerToQObject))
        return valor.value<QObject *>();
    return {};
}

QVariant TObjetoDoParametro::ComoVariant() const
{
    if (dataset_)
        return QVariant::fromValue(dataset_);
    if (campo_)
        return QVariant::fromValue(campo_);
    if (qobjeto_)
        return QVariant::fromValue(qobjeto_.data());
    return {};
}

TListaDeParametros::TListaDeParametros(const QStringList &linhas)
{
    for (const QString &l : linhas)
        Acrescentar(l);
}

QString TListaDeParametros::Nome(int i) const
{
    const QString &t = linhas_[size_t(i)].texto;
    const qsizetype igual = t.indexOf(u'=');
    return igual < 0 ? QString() : t.left(igual);
}

QString TListaDeParametros::ValorDaLinha(int i) const
{
    const QString &t = linhas_[size_t(i)].texto;
    const qsizetype igual = t.indexOf(u'=');
    return igual < 0 ? QString() : t.mid(igual + 1);
}

int TListaDeParametros::IndiceDoNome(const QString &nome) const
{
    if (nome.isEmpty())
        return -1;
    for (int i = 0; i < Quantidade(); ++i)
        if (Nome(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TListaDeParametros::Valor(const QString &nome) const
{
    const int i = IndiceDoNome(nome);
    return i < 0 ? QString() : ValorDaLinha(i);
}

void TListaDeParametros::AssinalarValor(const QString &nome, const QString &valor)
{
    const int i = IndiceDoNome(nome);
    if (valor.isEmpty()) {
        if (i >= 0)
            Remover(i);
        return;
    }
    if (i >= 0)
        linhas_[size_t(i)].texto = nome + u'=' + valor;
    else
        Acrescentar(nome + u'=' + valor);
}

bool TListaDeParametros::AssinalarObjeto(const QString &nome, const TObjetoDoParametro &objeto)
{
    const int i = IndiceDoNome(nome);
    if (i < 0)
        return false;
    linhas_[size_t(i)].objeto = objeto;
    return true;
}

TObjetoDoParametro TListaDeParametros::Objeto(const QString &nome) const
{
    const int i = IndiceDoNome(nome);
    return i < 0 ? TObjetoDoParametro() : ObjetoDaLinha(i);
}

void TListaDeParametros::Acrescentar(const QString &linha, const TObjetoDoParametro &objeto)
{
    linhas_.push_back(TLinha{linha, objeto});
}

void TListaDeParametros::AcrescentarAusentes(const QStringList &linhas)
{
    for (const QString &l : linhas) {
        const qsizetype igual = l.indexOf(u'=');
        if (igual > 0 && Contem(l.left(igual)))
            continue;
        Acrescentar(l);
    }
}

QStringList TListaDeParametros::Linhas() const
{
    QStringList r;
    r.reserve(qsizetype(linhas_.size()));
    for (const TLinha &l : linhas_)
        r << l.texto;
    return r;
}

void CopiarMatrizDeParametros(const TListaDeParametros &origem, TListaDeParametros &destino)
{
    for (int i = 0; i < origem.Quantidade(); ++i) {
        const QString nome = origem.Nome(i);
        if (nome.isEmpty())
            continue;
        destino.AssinalarValor(nome, origem.ValorDaLinha(i));
        destino.AssinalarObjeto(nome, origem.ObjetoDaLinha(i));
    }
}

TObjetoAgregado::TObjetoAgregado(const QString &nome, QObject *dono) : QObject(dono), nome_(nome) {}

TCustomizacao *TObjetoAgregado::Motor() const
{
    return static_cast<TCustomizacao *>(motor_.data());
}

void TObjetoAgregado::DefinirMotor(TCustomizacao *motor)
{
    motor_ = motor;
}

void TObjetoAgregado::Iniciar(const TArgumentosDoObjeto &argumentos)
{
    LerParametros(argumentos);
    AssinalarParametro(QStringLiteral("NomeDoObjeto"), nome_, TObjetoDoParametro(this));
    AssinalarParametro(QStringLiteral("TipoDoObjeto"), ObterTipo());
}

void TObjetoAgregado::AssinalarParametro(const QString &nome, const QString &valor, const TObjetoDoParametro &objeto)
{
    parametros_.AssinalarValor(nome, valor);
    parametros_.AssinalarObjeto(nome, objeto);
}

void TObjetoAgregado::LerParametros(const TArgumentosDoObjeto &argumentos)
{
    TListaDeParametros lidos;
    for (const QVariant &a : argumentos) {
        if (a.typeId() != QMetaType::QString)
            continue;
        const QString texto = a.toString();
        // A blank text holds no item: nothing to read, rather than an index error.
        if (LerCommaText(texto).isEmpty())
            continue;
        QString nome, valor;
        SepararNomeValor(texto, nome, valor);
        if (!nome.isEmpty())
            lidos.Acrescentar(nome + u'=' + valor);
    }
    CopiarMatrizDeParametros(lidos, parametros_);
}

TObjetoDoParametro TObjetoAgregado::ObterObjeto(const QString &parametro) const
{
    const int i = parametros_.IndiceDoNome(parametro);
    if (i < 0)
        LevantarErro(QStringLiteral("Parâmetro '") + parametro + QStringLiteral("' não encontrado no objeto '") +
                     parametros_.Valor(QStringLiteral("NomeDoObjeto")) + u'\'');
    return parametros_.ObjetoDaLinha(i);
}
