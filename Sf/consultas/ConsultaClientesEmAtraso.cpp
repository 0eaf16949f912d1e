#include "Sf/consultas/ConsultaClientesEmAtraso.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TConsultaClientesEmAtraso::TConsultaClientesEmAtraso(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ConsultaClientesEmAtraso"));
    setWindowTitle(QStringLiteral("Documentos em atraso"));
    auto *layout = new QVBoxLayout(this);
    grdAtrasos = new ui::DatasetGrid(this);
    grdAtrasos->setObjectName(QStringLiteral("grdAtrasos"));
    grdAtrasos->setDataSource(&dtsAtrasos);
    layout->addWidget(grdAtrasos, 1);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout, false);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 320);

    qryAtrasos.setLockType(db::LockType::ReadOnly);
    qryAtrasos.setSql(QStringLiteral(
        "select d.NUMINT as [Nº Interno], d.DATAEMI as Emissão, d.DATAVENC as Vencimento, d.VALOR as Valor from DOCREC d "
        "where d.CLIENTE=:CLIENTE and coalesce(d.SITPGTO, 'P')='P' and coalesce(d.VALOR, 0) > 0 and d.DATAVENC < :HOJE "
        "union all "
        "select d.NUMINT, d.DATAEMI, v.DATAVENC, v.VALOR from DOCRECVC v inner join DOCREC d on d.NUMINT=v.NUMINT "
        "where d.CLIENTE=:CLIENTE2 and coalesce(v.SITPGTO, 'P')='P' and v.DATAVENC < :HOJE2 "
        "order by 3"));
}

int TConsultaClientesEmAtraso::DiasUteisDeAtraso(const QDate &vencimento, const QDate &hoje)
{
    int dias = 0;
    for (QDate d = vencimento.addDays(1); d <= hoje && dias < 100000; d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            ++dias;
    return dias;
}

bool TConsultaClientesEmAtraso::AlemDaTolerancia(int maiorAtraso, int documentos, int diasPermitidos, int documentosPermitidos)
{
    if (documentos == 0)
        return false;
    if (diasPermitidos > 0 || documentosPermitidos > 1)
        return maiorAtraso > diasPermitidos || documentos > documentosPermitidos;
    return true;
}

bool TConsultaClientesEmAtraso::Executar(int cliente, bool apenasOK)
{
    btnCancelar->setVisible(!apenasOK);
    const QDate hoje = ModuloDados->ObterDataServidor();
    qryAtrasos.close();
    qryAtrasos.setConnection(&ModuloDados->Empresa);
    for (const char *p : {"CLIENTE", "CLIENTE2"})
        qryAtrasos.paramByName(QString::fromLatin1(p)).setValue(cliente);
    for (const char *p : {"HOJE", "HOJE2"})
        qryAtrasos.paramByName(QString::fromLatin1(p)).setValue(QDateTime(hoje, QTime()));
    qryAtrasos.open();
    int maior = 0;
    for (qryAtrasos.first(); !qryAtrasos.eof(); qryAtrasos.next())
        maior = std::max(maior, DiasUteisDeAtraso(qryAtrasos.field(2).value().toDate(), hoje));
    qryAtrasos.first();
    const int documentos = qryAtrasos.recordCount();
    const auto parametro = [](const char *nome) {
        db::Field *f = ModuloDados->ParametrosEmpresa.isActive() ? ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(nome)) : nullptr;
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    return AlemDaTolerancia(maior, documentos, parametro("DiasMaiorAtraso"), parametro("NumeroDocsAtraso"));
}
