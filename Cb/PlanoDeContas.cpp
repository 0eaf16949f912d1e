#include "Cb/PlanoDeContas.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace {

TModuloDados &Modulo()
{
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

}

int ObterNumeroPlano(const QDate &data)
{
    db::Dataset d(QStringLiteral("qryNumeroPlano"));
    AbrirNaData(d, QStringLiteral("select dbo.ObterNUMPLC(:Data)"), data);
    return d.isEmpty() || d.field(0).isNull() ? 0 : d.field(0).asInteger();
}

QString ObterMascaraPlano(const QDate &data)
{
    if (DataVazia(data)) {
        const GanchosDoPlanoDeContas &g = GanchosPlanoDeContas();
        if (g.obterMascaraDoPlano)
            return g.obterMascaraDoPlano();
    } else {
        db::Dataset d(QStringLiteral("qryMascaraPlano"));
        AbrirNaData(d, QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC=dbo.ObterNUMPLC(:Data)"), data);
        // An empty mask is as good as none: the plan follows the company's.
        if (!d.isEmpty() && !d.field(0).asString().trimmed().isEmpty())
            return d.field(0).asString();
    }
    db::Dataset &parametros = Modulo().ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    return parametros.fieldByName(QStringLiteral("MASCPCONTA")).asString();
}

void RegistrarPlanoDeContas()
{
    GanchosDoPlanoDeContas &g = GanchosPlanoDeContas();
    g.obterNumeroPlano = ObterNumeroPlano;
    g.obterMascaraPlano = ObterMascaraPlano;
}
