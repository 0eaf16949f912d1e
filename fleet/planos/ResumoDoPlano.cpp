/*
 * Crosses one plan of a model into a printable table and shows it in a preview. The constructor
 * writes the query and creates the preview; Carregar then adapts two lines of that query to the
 * plan, gathers the rows read in maps, writes them crossed into an in-memory dataset and builds a
 * report page over it. The number of columns depends on what was read, so dataset, page and
 * variables are made again at each load. The ascending order of the intervals ties a dataset
 * column to its header and detail cells.
 */
#include "fleet/planos/ResumoDoPlano.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewView.h"

#include <QHash>
#include <QSet>
#include <QVBoxLayout>

#include <map>

namespace {

report::Memo &celulaDoResumo(report::Band &b, const QString &nome, const QRectF &r, const QString &texto, bool negrito,
                             Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto memo = std::make_unique<report::Memo>(nome, r, texto);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    f.setBold(negrito);
    memo->setFont(f);
    memo->setAlignment(alinhamento | Qt::AlignTop);
    memo->setFrame(report::Frame{report::Frame::All});
    return static_cast<report::Memo &>(b.add(std::move(memo)));
}

// The titles are the program's texts: they reach the memos as variables, never as expressions.
QString variavelDoResumo(report::Report &r, const QString &nome, const QString &valor)
{
    r.variables().setValue(nome, valor, QStringLiteral("Resumo"));
    return QStringLiteral("[%1]").arg(nome);
}

}

TResumoDoPlano::TResumoDoPlano(QWidget *dono)
    : QWidget(dono)
{
    setObjectName(QStringLiteral("ResumoDoPlano"));
    qryResumo.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryResumo.setConnection(&ModuloDados->Empresa);
    qryResumo.setSql(QStringList{
        QString::fromUtf8("select distinct I.Ordem, I.Descrição as Revisao, P.COMPARTIMENTO as Compartimento, C.DESCRICAO as DescComp,"),
        QStringLiteral(" S.Nome as Periodo, S.Intervalo as Horas, case when P.ID_Item is null then '' else 'X' end as Valido"),
        QStringLiteral("from SeqMan S left join ITPLANOINTERVSM P on P.HORAS = S.Intervalo and P.MODELO = :Modelo"),
        QStringLiteral("  and P.PLANO is null"),
        QStringLiteral(" left join IntMan I on I.Ordem = P.INTERV left join COMPARTSM C on C.CODIGO = P.COMPARTIMENTO"),
        QString::fromUtf8("where S.Nome = (select Seqüência from MODELOSM where CODIGO = :Modelo)"),
        QString(),
        QStringLiteral("order by I.Ordem, S.Intervalo")});
    Visualizacao = new report::PreviewView(this);
    Visualizacao->setObjectName(QStringLiteral("frpResumo"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Visualizacao);
}

TResumoDoPlano::~TResumoDoPlano()
{
    // The preview goes first, while the report and the crossed dataset still exist. Left to the
    // QWidget base, it would be deleted after them, since members are destroyed before the base
    // deletes its children.
    delete Visualizacao;
}

void TResumoDoPlano::Carregar(const QString &modelo, int plano)
{
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    qryResumo.close();
    // the basic plan's items are joined to every interval of the sequence, so each interval is a
    // column, used or not (one used only by a variant too); a variant shows only its own intervals
    qryResumo.setSqlLine(3, plano > 0 ? QStringLiteral("  and P.PLANO = :Plano") : QStringLiteral("  and P.PLANO is null"));
    // In the where clause this test drops the rows whose left join found no item; inside the join
    // condition it would drop none.
    qryResumo.setSqlLine(6, plano > 0 ? QStringLiteral(" and P.ID_Item is not null") : QString());
    qryResumo.paramByName(QStringLiteral("Modelo")).setValue(modelo);
    if (plano > 0)
        qryResumo.paramByName(QStringLiteral("Plano")).setValue(plano);
    qryResumo.open();

    // the columns by interval, the rows by type and compartment, in the order read
    std::map<int, QString> colunas;
    QStringList linhas;
    QHash<QString, QString> revisoes, compartimentos;
    QSet<QString> marcadas;
    for (qryResumo.first(); !qryResumo.eof(); qryResumo.next()) {
        const int horas = qryResumo.fieldByName(QStringLiteral("Horas")).asInteger();
        // The first period name met for an interval stays, and the map sorts by hours: 500, 250
        // and 1000 read in that order become the columns 250, 500 and 1000.
        colunas.emplace(horas, qryResumo.fieldByName(QStringLiteral("Periodo")).asString().trimmed());
        if (qryResumo.fieldByName(QStringLiteral("Valido")).asString() != u"X")
            continue;
        const QString codigo = qryResumo.fieldByName(QStringLiteral("Compartimento")).asString().trimmed();
        // The separator keeps the keys apart: without it, order 1 with compartment 23 and order 12
        // with compartment 3 would both be 123.
        const QString linha = qryResumo.fieldByName(QStringLiteral("Ordem")).asString() + u'\x1f' + codigo;
        if (!linhas.contains(linha)) {
            linhas << linha;
            revisoes.insert(linha, qryResumo.fieldByName(QStringLiteral("Revisao")).asString().trimmed());
            compartimentos.insert(linha, codigo.isEmpty() ? QString()
                                                          : codigo + QStringLiteral(" - ") + qryResumo.fieldByName(QStringLiteral("DescComp")).asString().trimmed());
        }
        // The row's key plus the interval marks one cell; being a set, it holds repeated items of
        // that cell once.
        marcadas.insert(linha + u'\x1e' + QString::number(horas));
    }

    auto cruzado = std::make_unique<db::Dataset>(QStringLiteral("qryResumoCruzado"));
    cruzado->setLocal(true);
    db::Dataset &qryResumoCruzado = *cruzado;
    qryResumoCruzado.addField(QStringLiteral("Revisao"), db::FieldType::String, 60);
    qryResumoCruzado.addField(QStringLiteral("Compartimento"), db::FieldType::String, 80);
    int n = 0;
    for (const auto &coluna : colunas) {
        (void)coluna;
        // Columns are named by position, from C1, in ascending hours. The loops that fill the rows
        // and build the cells walk the same map and count alike, so C2 is the same interval in all
        // three.
        qryResumoCruzado.addField(QStringLiteral("C%1").arg(++n), db::FieldType::String, 1);
    }
    qryResumoCruzado.open();
    for (const QString &linha : linhas) {
        qryResumoCruzado.append();
        qryResumoCruzado.fieldByName(QStringLiteral("Revisao")).setValue(revisoes.value(linha));
        qryResumoCruzado.fieldByName(QStringLiteral("Compartimento")).setValue(compartimentos.value(linha));
        int k = 0;
        for (const auto &[horas, periodo] : colunas) {
            (void)periodo;
            ++k;
            if (marcadas.contains(linha + u'\x1e' + QString::number(horas)))
                qryResumoCruzado.fieldByName(QStringLiteral("C%1").arg(k)).setValue(QStringLiteral("X"));
        }
        qryResumoCruzado.post();
    }
    qryResumoCruzado.first();

    // landscape A4, no title and no totals
    report::Report &r = Relatorio;
    // What the last load left goes first: after five intervals, a load with three would otherwise
    // keep the variables numbered 4 and 5.
    r.clearPages();
    r.variables().clear();
    r.addDataset(QStringLiteral("frpResumo"), qryResumoCruzado);
    // The previous load's dataset is destroyed here, once the report has been given the new one.
    // The local reference hides the member of the same name, hence this->, and stays valid because
    // the move passes on the pointer, not the object.
    this->qryResumoCruzado = std::move(cruzado);
    report::Page &pagina = r.addPage();
    pagina.setPaper(9, 0, 0, report::Orientation::Landscape);
    pagina.setMargins(QMarginsF(30, 30, 30, 30));
    // a row at least one line of the text export high, so the table prints as it shows
    const double revisao = 150, compartimento = 170, largura = 60, alto = 16;
    report::Band &cabecalho = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, 1000, 2 * alto));
    celulaDoResumo(cabecalho, QStringLiteral("memRevisao"), QRectF(0, 0, revisao, 2 * alto), QString::fromUtf8("Revisão"), true);
    celulaDoResumo(cabecalho, QStringLiteral("memCompartimento"), QRectF(revisao, 0, compartimento, 2 * alto), QStringLiteral("Compartimento"), true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndResumo"), QRectF(0, 40, 1000, alto));
    dados.setDataset(QStringLiteral("frpResumo"));
    celulaDoResumo(dados, QStringLiteral("detRevisao"), QRectF(0, 0, revisao, alto), QStringLiteral("[frpResumo.\"Revisao\"]"), false);
    celulaDoResumo(dados, QStringLiteral("detCompartimento"), QRectF(revisao, 0, compartimento, alto), QStringLiteral("[frpResumo.\"Compartimento\"]"),
                   false);
    int k = 0;
    for (const auto &[horas, periodo] : colunas) {
        // k is raised after its use: the first interval starts at 150 + 170 + 60 * 0 = 320 and its
        // cells are numbered 1, like C1; the third starts at 440 and is numbered 3.
        const double x = revisao + compartimento + largura * k++;
        celulaDoResumo(cabecalho, QStringLiteral("memPeriodo%1").arg(k), QRectF(x, 0, largura, alto),
                       variavelDoResumo(r, QStringLiteral("ResumoPeriodo%1").arg(k), periodo), true, Qt::AlignHCenter);
        celulaDoResumo(cabecalho, QStringLiteral("memHoras%1").arg(k), QRectF(x, alto, largura, alto),
                       variavelDoResumo(r, QStringLiteral("ResumoHoras%1").arg(k), QString::number(horas)), true, Qt::AlignHCenter);
        celulaDoResumo(dados, QStringLiteral("detValido%1").arg(k), QRectF(x, 0, largura, alto), QStringLiteral("[frpResumo.\"C%1\"]").arg(k), false,
                       Qt::AlignHCenter);
    }
    r.prepare();
    Visualizacao->setReport(r.sharedPrepared());
}
