#include "Sf/consultas/MontarDocfinParaEdicaoSituacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/consultas/EdicaoSituacaoDocfin.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCalendarWidget>
#include <span>
#include <QMainWindow>
#include <QHeaderView>
#include <QVBoxLayout>

namespace sf {

namespace {

// The columns a title click may order by.
const char *const kColunas[] = {"Dataemi", "Numint", "Coddoc", "Numdoc", "Serdoc", "Situação",
                                "Datasit", "Historico", "Nomecad", "Valorlcto"};

} // namespace

QString LegendaDaSelecao(bool receber, const QString &tipo)
{
    static const std::pair<const char *, const char *> aReceber[] = {
        {"Comum", "Contas a receber"},
        {"Venda só fiscal", "Registro fiscal de saída"},
        {"Bloco", "Registro fiscal de saída em bloco"},
        {"Nota complementar", "Registro fiscal de saída complementar"},
        {"Transferência só fiscal", "Registro fiscal de transferência"},
        {"Venda e Serviço", "Venda de mercadoria e serviço"},
        {"Orgão Público", "Venda para órgão público"},
    };
    static const std::pair<const char *, const char *> aPagar[] = {
        {"Comum", "Contas a pagar"},
        {"Entrada só fiscal", "Registro fiscal de entrada"},
        {"Nota complementar", "Registro fiscal de entrada complementar"},
        {"Nota de serviço", "Contratação de serviço"},
    };
    using Lista = std::span<const std::pair<const char *, const char *>>;
    for (const auto &[t, legenda] : receber ? Lista(aReceber) : Lista(aPagar))
        if (tipo == QString::fromUtf8(t))
            return QString::fromUtf8(legenda);
    return tipo;
}

QString SqlDasNotas(bool receber, const QString &tipo, const QString &ordem)
{
    QString situacao = QStringLiteral("CASE Doc.Sitpgto");
    for (const SituacaoDoDocumento &s : SituacoesDosDocumentos())
        situacao += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromLatin1(s.Codigo), QString::fromUtf8(s.Texto));
    situacao += QStringLiteral(" ELSE 'Indefinido' END");
    QString condicao = QStringLiteral("Doc.Tipo = :TIPO");
    if (!receber && tipo == u"Comum")
        condicao = QStringLiteral("Doc.Tipo in ('Comum', 'IRRF', 'ISS', 'INSS', 'RetençãoCSLL_COFINS_PIS', 'RetençãoPIS', "
                                  "'RetençãoCSLL', 'RetençãoCOFINS', 'INSSRPA', 'DIFAL')");
    else if (receber && (tipo == u"Venda" || tipo == u"Orgão Público"))
        condicao = QStringLiteral("Doc.Tipo in ('Venda', 'Orgão Público')");
    QString ordenacao = QStringLiteral("[Dataemi]");
    for (const char *c : kColunas)
        if (ordem.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0)
            ordenacao = QStringLiteral("[%1]").arg(QString::fromUtf8(c));
    return QStringLiteral("select * from (select Doc.Dataemi, Doc.Coddoc, Doc.Numdoc, Doc.Serdoc, Cadastro.Nomecad, Doc.Historico,\n"
                          "       Doc.Numint, Doc.Valorlcto, Doc.Sitpgto, Doc.Datasit, %1 as [Situação]\n"
                          "from %2 Doc left join Cadastro on Cadastro.Numcad = Doc.%3\n"
                          "where Doc.Dataemi >= :DATAINI and Doc.Dataemi < :DATAFIN and %4) N\n"
                          "order by %5, Numint")
        .arg(situacao, receber ? QStringLiteral("Docrec") : QStringLiteral("Docpag"),
             receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), condicao, ordenacao);
}

} // namespace sf

TMontarDocfinParaEdicaoSituacao::TMontarDocfinParaEdicaoSituacao(QWidget *owner, const QString &tipo, bool receber,
                                                                 std::unique_ptr<TSolicitante> solicitante)
    : TJanela(owner, false, std::move(solicitante)), receber_(receber), tipo_(tipo), notas_(std::make_unique<db::Dataset>(QStringLiteral("qryNotas"))),
      fonte_(std::make_unique<db::DataSource>(notas_.get()))
{
    setObjectName(QStringLiteral("MontarDocfinParaEdicaoSituacao"));
    setWindowTitle(sf::LegendaDaSelecao(receber, tipo) + QStringLiteral(": Cancelamento"));
    notas_->setLockType(db::LockType::ReadOnly);
    notas_->setConnection(&ModuloDados->Empresa);
    auto *layout = new QVBoxLayout(this);
    edtData = new QCalendarWidget(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setGridVisible(true);
    layout->addWidget(edtData);
    grdNotas = new ui::DatasetGrid(this);
    grdNotas->setObjectName(QStringLiteral("grdNotas"));
    grdNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // the grid's own columns and titles, not every field of the statement
    grdNotas->setUseDatasetFields(false);
    grdNotas->setSelected({QStringLiteral("Dataemi\t10\tEmissão"), QStringLiteral("Numint\t8\tNo.Int."), QStringLiteral("Coddoc\t4\tDoc"),
                           QStringLiteral("Numdoc\t9\tNúmero"), QStringLiteral("Serdoc\t3\tSr"), QStringLiteral("Situação\t16\tSituação"),
                           QStringLiteral("Datasit\t10\tData"), QStringLiteral("Historico\t30\tHistórico"),
                           QStringLiteral("Nomecad\t30\t") + (receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")),
                           QStringLiteral("Valorlcto\t12\tValor")});
    grdNotas->setDataSource(fonte_.get());
    layout->addWidget(grdNotas, 1);
    resize(820, 520);
    connect(edtData, &QCalendarWidget::selectionChanged, this,
            Protegido(this, QStringLiteral("TMontarDocfinParaEdicaoSituacao::edtDataChange"), [this] { edtDataChange(); }));
    connect(grdNotas, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TMontarDocfinParaEdicaoSituacao::grdNotasDblClick"), [this] { grdNotasDblClick(); }));
    connect(grdNotas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Protegido(this, QStringLiteral("TMontarDocfinParaEdicaoSituacao::grdNotasTitleButtonClick"), [this](int coluna) {
                const QStringList s = grdNotas->selected();
                if (coluna >= 0 && coluna < s.size())
                    grdNotasTitleButtonClick(s[coluna].section(u'\t', 0, 0));
            }));
    edtData->setSelectedDate(ModuloDados->ObterDataServidor());
    edtDataChange();
    InicializarCustomizacao();
}

TMontarDocfinParaEdicaoSituacao::~TMontarDocfinParaEdicaoSituacao() { grdNotas->setDataSource(nullptr); }

void TMontarDocfinParaEdicaoSituacao::Abrir(int numint)
{
    TAmpulheta ampulheta;
    db::Dataset &d = *notas_;
    d.close();
    d.setSql(sf::SqlDasNotas(receber_, tipo_, ordem_));
    const QDate dia = edtData->selectedDate();
    d.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(dia, QTime(0, 0)));
    d.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(dia.addDays(1), QTime(0, 0)));
    if (db::Param *t = d.findParam(QStringLiteral("TIPO")))
        t->setValue(tipo_);
    d.disableControls();
    d.open();
    if (numint > 0)
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName(QStringLiteral("Numint")).asInteger() == numint)
                break;
    if (d.eof())
        d.first();
    d.enableControls();
}

void TMontarDocfinParaEdicaoSituacao::edtDataChange() { Abrir(0); }

void TMontarDocfinParaEdicaoSituacao::grdNotasDblClick()
{
    db::Dataset &d = *notas_;
    if (!d.isActive() || d.isEmpty())
        return;
    const int numint = d.fieldByName(QStringLiteral("Numint")).asInteger();
    TEdicaoSituacaoDocfin editor(this, d.fieldByName(QStringLiteral("Sitpgto")).asString(), numint, receber_);
    if (ui::runModal(&editor) == QDialog::Accepted)
        Abrir(numint);
}

void TMontarDocfinParaEdicaoSituacao::grdNotasTitleButtonClick(const QString &campo)
{
    const int numint = notas_->isActive() && !notas_->isEmpty() ? notas_->fieldByName(QStringLiteral("Numint")).asInteger() : 0;
    ordem_ = campo;
    Abrir(numint);
}

void AbrirMontarDocfinParaEdicaoSituacaoNaJanela(bool receber, const QString &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMontarDocfinParaEdicaoSituacao(ui::mainWindow(), tipo, receber, std::move(solicitante)));
}
