#include "fiscal/apuracao/EdicaoApuracaoICMSSTEFD.h"

#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "fiscal/apuracao/EdicaoApuracaoICMSEFD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fiscal {

const QStringList &ObrigacoesDoICMSST()
{
    static const QStringList obrigacoes = {
        QString::fromUtf8("001-ICMS da substituição tributária pelas entradas"),
        QString::fromUtf8("002-ICMS da substituição tributária pelas saídas para o Estado"),
        QString::fromUtf8("006-ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza"),
        QString::fromUtf8("999-ICMS da substituição tributária pelas saídas para outro Estado"),
    };
    return obrigacoes;
}

}

namespace apuracao_st_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoICMSSTEFD"),
                                         QString::fromUtf8("Apuração do ICMS ST- EFD - Registros E200/E210"),
                                         QString::fromUtf8("ApuraçãoICMSSTEFD"),
                                         QString::fromUtf8("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoICMSSTEFD"),
                                         QStringLiteral("NUMAPURACAO"),
                                         QStringLiteral("UF")};
    return d;
}

}

TEdicaoApuracaoICMSSTEFD::TEdicaoApuracaoICMSSTEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(apuracao_st_efd::Descricao(), dono, modo, std::move(solicitante))
{

    const auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        LinhaDoCabecalho()->addWidget(l);
        LinhaDoCabecalho()->addWidget(campo);
    };
    edtUF = new TDBEdicao(this, QStringLiteral("edtUF"), &dtsTabelaEdicao, QStringLiteral("UF"));
    edtUF->setMaximumWidth(40);
    rotulo(QStringLiteral("UF"), edtUF);
    edtSaldoCredorAnterior = new TDBEdicao(this, QStringLiteral("edtSaldoCredorAnterior"), &dtsTabelaEdicao, QStringLiteral("SaldoCredorAnterior"));
    rotulo(QStringLiteral("Saldo credor anterior"), edtSaldoCredorAnterior);

    qryApuracaoIT.setSql(QStringList{QString::fromUtf8("select * from [ApuraçãoICMSSTEFDIT]"), QString::fromUtf8("where [NumApuração]=:NumApuração"),
                                     QStringLiteral("order by CodAjuste")});
    qryApuracaoIT.setMasterSource(&dtsTabelaEdicao);
    qryApuracaoITDocs.setSql(QStringList{QString::fromUtf8("select * from [ApuraçãoICMSSTEFDDocs]"),
                                         QString::fromUtf8("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITDocs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoITProcs.setSql(QStringList{QString::fromUtf8("select * from [ApuraçãoICMSSTEFDProcs]"),
                                          QString::fromUtf8("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITProcs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoOpProp.setSql(QStringList{QString::fromUtf8("select * from [ApuraçãoICMSSTEFDITOpProp]"),
                                         QString::fromUtf8("where [NumApuração]=:NumApuração"), QStringLiteral("order by CodOR")});
    qryApuracaoOpProp.setMasterSource(&dtsTabelaEdicao);

    auto *area = new QWidget(this);
    auto *l = new QVBoxLayout(area);
    grdApuracaoIT = fiscal::GradeDaApuracao(area, "grdApuracaoIT", dtsApuracaoIT,
                          {QString::fromUtf8("CodAjuste\t10\tCódigo"), QString::fromUtf8("ComplementoAjuste\t50\tDescrição Complementar"),
                           QStringLiteral("ValorAjuste\t14\tValor")});
    grdProcs = fiscal::GradeDaApuracao(area, "grdProcs", dtsApuracaoITProcs,
                     {QString::fromUtf8("NúmeroDA\t15\tNº Doc. Arrecadação"), QString::fromUtf8("NúmeroProc\t15\tNº Processo"),
                      QStringLiteral("Origem\t6\tOrigem"), QString::fromUtf8("DescriçãoProcesso\t40\tDescrição do Processo"),
                      QString::fromUtf8("DescriçãoComplementar\t40\tDescrição Complementar")});
    grdDocs = fiscal::GradeDaApuracao(area, "grdDocs", dtsApuracaoITDocs,
                    {QStringLiteral("ValorAjuste\t12\tValor"), QStringLiteral("NumEmitente\t8\tEmitente"), QString::fromUtf8("CodDocFiscal\t4\tCód. Fiscal"),
                     QString::fromUtf8("Número\t9\tNúmero"), QString::fromUtf8("Série\t4\tSérie"), QString::fromUtf8("Subsérie\t4\tSubsérie"),
                     QString::fromUtf8("Emissão\t10\tEmissão"), QStringLiteral("ItemNumref\t8\tProduto")});
    grdOpProp = fiscal::GradeDaApuracao(area, "grdOpProp", dtsApuracaoOpProp,
                      {QString::fromUtf8("CodOR\t6\tCódigo da Obrigação"), QStringLiteral("ValorOR\t12\tValor"), QStringLiteral("VencimentoOR\t10\tVencimento"),
                       QString::fromUtf8("CodReceita\t12\tCódigo da Receita"), QString::fromUtf8("MêsReferência\t8\tMês Referência (MMAAAA)"),
                       QString::fromUtf8("NúmeroProc\t15\tNº Processo"), QStringLiteral("Origem\t6\tOrigem"),
                       QString::fromUtf8("DescriçãoProcesso\t30\tDescrição do Processo"),
                       QString::fromUtf8("DescriçãoComplementar\t30\tDescrição Complementar")});
    l->addWidget(fiscal::SecaoDaApuracao(area, QString::fromUtf8("Ajustes da Apuração - Registro E220"), grdApuracaoIT));
    l->addWidget(fiscal::SecaoDaApuracao(area, QString::fromUtf8("Ajustes - Processos e/ou Documentos de Arrecadação - Reg E230"), grdProcs));
    l->addWidget(fiscal::SecaoDaApuracao(area, QString::fromUtf8("Ajustes - Documentos Fiscais - Registro E240"), grdDocs));
    l->addWidget(fiscal::SecaoDaApuracao(area, QString::fromUtf8("Operações Próprias - Registro E250"), grdOpProp));
    AreaCliente()->addWidget(area, 1);

    QStringList modelos, obrigacoes;
    for (const auto &[codigo, descricao] : fiscal::ModelosDeDocumentoDoAjuste())
        modelos << codigo + u'-' + descricao + u'\t' + codigo;
    for (const QString &o : fiscal::ObrigacoesDoICMSST())
        obrigacoes << o + u'\t' + o.left(3);
    cbxCodDocFiscal = fiscal::ListaDaApuracao(area, "cbxCodDocFiscal", dtsApuracaoITDocs, "CodDocFiscal", modelos);
    cbxCodOR = fiscal::ListaDaApuracao(area, "cbxCodOR", dtsApuracaoOpProp, "CodOR", obrigacoes);
    cbxOrigemProc = fiscal::ListaDaApuracao(area, "cbxOrigemProc", dtsApuracaoITProcs, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", "ApuraçãoICMSSTEFDProcs"));
    cbxOrigemOR = fiscal::ListaDaApuracao(area, "cbxOrigemOR", dtsApuracaoOpProp, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", "ApuraçãoICMSSTEFDITOpProp"));
    grdDocs->setControlType({QStringLiteral("CodDocFiscal;CustomEdit;cbxCodDocFiscal;F")});
    grdProcs->setControlType({QStringLiteral("Origem;CustomEdit;cbxOrigemProc;F")});
    grdOpProp->setControlType({QStringLiteral("CodOR;CustomEdit;cbxCodOR;F"), QStringLiteral("Origem;CustomEdit;cbxOrigemOR;F")});

    RegistrarGrade(grdApuracaoIT, qryApuracaoIT, {QStringLiteral("CodAjuste")});
    RegistrarGrade(grdDocs, qryApuracaoITDocs, {QString::fromUtf8("Número")}, &qryApuracaoIT, QString::fromUtf8("NumApuraçãoIT"));
    // a process row stands by either number
    RegistrarGrade(grdProcs, qryApuracaoITProcs, {QString::fromUtf8("NúmeroDA"), QString::fromUtf8("NúmeroProc")}, &qryApuracaoIT,
                   QString::fromUtf8("NumApuraçãoIT"));
    RegistrarGrade(grdOpProp, qryApuracaoOpProp, {QStringLiteral("CodOR")});
    qryApuracaoOpProp.beforePost.set([](db::Dataset &d) {
        // an entry chosen whole keeps its code
        db::Field &codigo = d.fieldByName(QStringLiteral("CodOR"));
        if (!codigo.value().isNull())
            codigo.setValue(codigo.asString().trimmed().left(3));
    });
    qryApuracaoITDocs.beforePost.set([](db::Dataset &d) {
        db::Field &modelo = d.fieldByName(QStringLiteral("CodDocFiscal"));
        if (!modelo.value().isNull())
            modelo.setValue(modelo.asString().trimmed().section(u'-', 0, 0).trimmed());
    });
    qryApuracaoIT.beforeDelete.set([this](db::Dataset &d) { ExcluirAjuste(d); });
    // the save links the documents and processes held to the adjustment shown
    qryApuracaoIT.beforeScroll.set([this](db::Dataset &) {
        const auto pendente = [](const db::Dataset &d) {
            return d.isActive() && (d.updatesPending() || d.state() == db::DatasetState::Insert || d.state() == db::DatasetState::Edit);
        };
        if (!Gravando && !Ajustando && (pendente(qryApuracaoITDocs) || pendente(qryApuracaoITProcs)))
            throw EErro(QString::fromUtf8("Grave a apuração antes de passar a outro ajuste: os documentos e processos deste ajuste "
                                          "ainda não foram gravados."));
    });

    resize(900, 650);
    Concluir();
}

QStringList TEdicaoApuracaoICMSSTEFD::ExclusoesDependentes() const
{
    return {QString::fromUtf8("delete from [ApuraçãoICMSSTEFDDocs] where [NumApuraçãoIT] in "
                              "(select [NumApuraçãoIT] from [ApuraçãoICMSSTEFDIT] where [NumApuração] = :CHAVE)"),
            QString::fromUtf8("delete from [ApuraçãoICMSSTEFDProcs] where [NumApuraçãoIT] in "
                              "(select [NumApuraçãoIT] from [ApuraçãoICMSSTEFDIT] where [NumApuração] = :CHAVE)")};
}

void TEdicaoApuracaoICMSSTEFD::ExcluirAjuste(db::Dataset &ajustes)
{
    db::Connection *conexao = ajustes.connection();
    // inside "Excluir" the whole apuração goes in its transaction
    if (!conexao || conexao->inTransaction())
        return;
    const QVariant ajuste = ajustes.fieldByName(QString::fromUtf8("NumApuraçãoIT")).value();
    if (ajuste.isNull())
        return;
    if (ajustes.updatesPending() || qryApuracaoITDocs.updatesPending() || qryApuracaoITProcs.updatesPending())
        throw EErro(QString::fromUtf8("Grave a apuração antes de excluir um ajuste."));
    TAmpulheta ampulheta;
    conexao->beginTransaction();
    try {
        for (const char *tabela : {"ApuraçãoICMSSTEFDDocs", "ApuraçãoICMSSTEFDProcs", "ApuraçãoICMSSTEFDIT"}) {
            db::Dataset exclusao(QStringLiteral("qryExclusaoDoAjuste"));
            exclusao.setConnection(conexao);
            exclusao.setSql(QString::fromUtf8("delete from [%1] where [NumApuraçãoIT] = :AJUSTE").arg(QString::fromUtf8(tabela)));
            exclusao.paramByName(QStringLiteral("AJUSTE")).setValue(ajuste);
            exclusao.execSQL();
        }
        conexao->commit();
    } catch (...) {
        conexao->rollback();
        throw;
    }
    ajustes.close();
    ajustes.open();
    Ajustar();
    throw EAbort();
}

namespace fiscal {

void AbrirEdicaoApuracaoICMSSTEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoICMSSTEFD(ui::mainWindow(), 2));
}

}
