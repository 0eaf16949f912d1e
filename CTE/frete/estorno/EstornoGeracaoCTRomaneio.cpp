#include "CTE/frete/estorno/EstornoGeracaoCTRomaneio.h"

#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frete {

QStringList SqlDosRomaneiosGerados()
{
    return {
        QStringLiteral("select r.Numrom as Romaneio, r.Cliente as [Nº cliente], c.NOMECAD as Cliente, r.ValorFrete as [Valor frete],"),
        QString::fromUtf8("  r.Embarque, r.Placa, r.UFPlaca as Ufplaca, r.Motorista, r.Vestrol, r.TipoVeiculo as [Veículo], r.[Observações]"),
        QStringLiteral("from Romaneio r left join CADASTRO c on c.NUMCAD = r.Cliente"),
        QStringLiteral("where r.Embarque >= :DATAINI and r.Embarque < :DATAFIN"),
        QStringLiteral("  and exists (select 1 from Romaneioit i where i.Romaneio = r.Numrom and i.NUMINT is not null)"),
        QStringLiteral("order by r.Embarque, r.Numrom"),
    };
}

}

TEstornoGeracaoCTRomaneio::TEstornoGeracaoCTRomaneio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, true, std::move(solicitante))
{
    setObjectName(QStringLiteral("EstornoGeracaoCTRomaneio"));
    setWindowTitle(QString::fromUtf8("Estorno de geração de documentos fiscais - Romaneio"));
    if (ModuloDados) {
        qryRomaneio.setConnection(&ModuloDados->Empresa);
        qryDoc.setConnection(&ModuloDados->Empresa);
    }
    qryRomaneio.setLockType(db::LockType::ReadOnly);
    qryRomaneio.setSql(frete::SqlDosRomaneiosGerados());
    qryDoc.setLockType(db::LockType::ReadOnly);
    qryDoc.setSql(QString::fromUtf8(
        "select d.NUMINT as Numint, d.DATAEMI as Dataemi, d.CODDOC as Coddoc, d.NUMDOC as Numdoc, d.SERDOC as Serdoc, d.QTDETRP as Qtdetrp, "
        "d.PESOLIQ as Pesoliq, d.VALOR as Valor, coalesce(d.REMETENTE, 0) as Remetente, coalesce(c.NOMECAD, '***') as [Nome do remetente] "
        "from DOCREC d left join CADASTRO c on c.NUMCAD = d.REMETENTE "
        "where d.NUMINT in (select i.NUMINT from Romaneioit i where i.Romaneio = :Romaneio) order by d.NUMDOC"));
    qryDoc.setMasterSource(&dtsRomaneio);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QString::fromUtf8("Período de embarque"), this));
    const auto data = [this, topo](const char *nome, const char *rotulo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(d);
        topo->addWidget(l);
        topo->addWidget(d);
        return d;
    };
    edtDe = data("edtDe", "De:");
    edtAte = data("edtAte", "Até:");
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    raiz->addLayout(topo);

    grdRomaneio = new TGradeEdicao(this);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    grdRomaneio->setDataSource(&dtsRomaneio);
    grdRomaneio->setSelected({QStringLiteral("Romaneio\t8\tRomaneio"), QString::fromUtf8("Nº cliente\t8\tNº cliente"),
                              QStringLiteral("Cliente\t25\tCliente"), QStringLiteral("Valor frete\t10\tValor frete"),
                              QStringLiteral("Embarque\t10\tEmbarque"), QStringLiteral("Placa\t8\tPlaca"), QStringLiteral("Motorista\t20\tMotorista"),
                              QStringLiteral("Vestrol\t10\tVestrol"), QString::fromUtf8("Veículo\t15\tVeículo"),
                              QString::fromUtf8("Observações\t30\tObservações")});
    raiz->addWidget(grdRomaneio, 2);
    grdDoc = new TGradeEdicao(this);
    grdDoc->setObjectName(QStringLiteral("grdDoc"));
    grdDoc->setDataSource(&dtsDoc);
    grdDoc->setSelected({QStringLiteral("Numint\t8\tInterno"), QStringLiteral("Coddoc\t4\tDoc"), QString::fromUtf8("Numdoc\t8\tNúmero"),
                         QStringLiteral("Serdoc\t3\tSR"), QString::fromUtf8("Dataemi\t10\tEmissão"), QStringLiteral("Valor\t10\tValor"),
                         QString::fromUtf8("Remetente\t8\tNº Remetente"), QStringLiteral("Nome do remetente\t25\tRemetente"),
                         QStringLiteral("Pesoliq\t8\tPeso"), QStringLiteral("Qtdetrp\t8\tVolume")});
    raiz->addWidget(grdDoc, 1);

    auto *base = new QHBoxLayout;
    base->addStretch();
    btnAplicar = new QPushButton(QString::fromUtf8("Excluir documentos fiscais gerados"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(860, 520);

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEstornoGeracaoCTRomaneio::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    btnPesquisar->setFocus();
}

void TEstornoGeracaoCTRomaneio::Pesquisar()
{
    TAmpulheta ampulheta;
    qryDoc.close();
    qryRomaneio.close();
    qryRomaneio.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // the last day whole
    qryRomaneio.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    qryRomaneio.open();
    qryDoc.open();
    if (qryRomaneio.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum romaneio foi encontrado"));
}

void TEstornoGeracaoCTRomaneio::btnAplicarClick()
{
    if (!qryRomaneio.isActive() || qryRomaneio.isEmpty())
        return;
    if (Perguntar(QString::fromUtf8("Os documentos fiscais vinculados ao romaneio serão permanentemente removidos de seu banco de dados. "
                                    "Confirma exclusão ?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    const qint64 romaneio = qryRomaneio.fieldByName(QStringLiteral("Romaneio")).value().toLongLong();
    {
        TAmpulheta ampulheta;
        frete::EstornarDocumentos(ModuloDados->Empresa, QStringLiteral("Romaneioit"), frete::DocumentosDoRomaneio(ModuloDados->Empresa, romaneio));
    }
    MensagemInformacao(QStringLiteral("Estorno realizado com sucesso"));
}

namespace frete {

void AbrirEstornoGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEstornoGeracaoCTRomaneio(ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
