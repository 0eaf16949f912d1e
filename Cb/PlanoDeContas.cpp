/*
 * Answers which chart-of-accounts plan, mask and opening balance date hold at a given date. A
 * dated question goes to the database through dbo.ObterNUMPLC, an empty date goes to MDConsultas
 * when it exists, and the mask and balance date fall back on the company's parameters.
 * TPlanoDeContasContabil offers the same answers through the interface that RegistrarPlanoDeContas
 * installs.
 */
#include "Cb/PlanoDeContas.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MDConsultas.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace {

TModuloDados &Modulo()
{
    // Stops with a readable error instead of dereferencing a null module.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return *ModuloDados;
}

// A work dataset of the company connection with the date as its "Data" parameter.
void AbrirNaData(db::Dataset &d, const QString &sql, const QDate &data)
{
    d.setConnection(&Modulo().Empresa);
    d.setSql(sql);
    db::Param &p = d.paramByName(QStringLiteral("Data"));
    p.setType(db::FieldType::DateTime);
    p.setDirection(db::ParamDirection::Input);
    p.setValue(data.startOfDay());
    d.open();
}

// A column of the company's parameters; null when not connected or missing.
QVariant ParametroDaEmpresa(const QString &coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    // Opened on first need and left open, so later calls read the rows already loaded.
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(coluna);
    return f ? f->value() : QVariant();
}

// The company's MASCPCONTA; empty when not connected.
QString MascaraDaEmpresa()
{
    return ParametroDaEmpresa(QStringLiteral("MASCPCONTA")).toString();
}

class TPlanoDeContasContabil final : public TPlanoDeContasEmVigor {
public:
    int NumeroDoPlanoDeTrabalho() override
    {
        if (MDConsultas)
            return MDConsultas->ObterNUMPLC();
        return ModuloDados ? ObterNumeroPlano(ModuloDados->ObterDataServidor()) : 0;
    }
    QString MascaraDoPlanoDeTrabalho() override { return ObterMascaraPlano(QDate()); }
    int NumeroDoPlanoNaData(const QDate &data) override { return ObterNumeroPlano(data); }
    QString MascaraDoPlanoNaData(const QDate &data) override { return ObterMascaraPlano(data); }
    // Returns the field only when the header dataset is open, has a row and holds a mask that is
    // not blank; otherwise null. The field belongs to qryLcba1Hdr, so the caller must not delete
    // it.
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override
    {
        if (!MDConsultas)
            return nullptr;
        db::Dataset &cabecalho = MDConsultas->qryLcba1Hdr;
        if (!cabecalho.isActive() || cabecalho.isEmpty())
            return nullptr;
        db::Field *f = cabecalho.findField(QStringLiteral("MASCPCONTA"));
        return f && !f->isNull() && !f->asString().trimmed().isEmpty() ? f : nullptr;
    }
};

}

int ObterNumeroPlano(const QDate &data)
{
    db::Dataset d(QStringLiteral("qryNumeroPlano"));
    AbrirNaData(d, QStringLiteral("select dbo.ObterNUMPLC(:Data)"), data);
    // With no plan at the date the function yields a null, which becomes 0 here.
    return d.isEmpty() || d.field(0).isNull() ? 0 : d.field(0).asInteger();
}

QString ObterMascaraPlano(const QDate &data)
{
    if (DataVazia(data)) {
        if (MDConsultas)
            return MDConsultas->ObterMascaraDoPlano();
    } else {
        db::Dataset d(QStringLiteral("qryMascaraPlano"));
        // Without a valid plan the comparison with null matches no row, and the company's mask is
        // used.
        AbrirNaData(d, QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC=dbo.ObterNUMPLC(:Data)"), data);
        // An empty mask is as good as none: the plan follows the company's.
        if (!d.isEmpty() && !d.field(0).asString().trimmed().isEmpty())
            return d.field(0).asString();
    }
    return MascaraDaEmpresa();
}

QDate ObterDataSaldoPlano(const QDate &data)
{
    if (DataVazia(data)) {
        if (MDConsultas)
            return MDConsultas->ObterDataDoSaldoInicial();
    } else {
        db::Dataset d(QStringLiteral("qryDataSaldoPlano"));
        AbrirNaData(d, QStringLiteral("select Data from LCBA1Hdr where NUMPLC=dbo.ObterNUMPLC(:Data)"), data);
        // A plan that begins on the first of a month gives the last day of the month before.
        if (!d.isEmpty() && !d.field(0).isNull())
            return d.field(0).asDateTime().date().addDays(-1);
    }
    // A missing parameter comes out as an invalid QDate, not as an error.
    return ParametroDaEmpresa(QStringLiteral("DataSaldoContabil")).toDateTime().date();
}

void RegistrarPlanoDeContas()
{
    // Static because only its address is handed over, so it has to outlive this call.
    static TPlanoDeContasContabil plano;
    DefinirPlanoDeContas(&plano);
}
