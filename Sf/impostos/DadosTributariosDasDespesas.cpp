#include "Sf/impostos/DadosTributariosDasDespesas.h"

#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

double NumeroDaDespesa(const db::Dataset &d, const QString &coluna)
{
    const db::Field *f = d.findField(coluna);
    return f ? f->asFloat() : 0.0;
}

} // namespace

TEdicaoDadosICMSeIPIDespesasInclusas::TEdicaoDadosICMSeIPIDespesasInclusas(TEdicaoDocFinanceiro &editor, bool calculaIPI,
                                                                           bool receber)
    : QDialog(&editor), editor_(editor)
{
    setObjectName(QStringLiteral("EdicaoDadosICMSeIPIDespesasInclusas"));
    setWindowTitle(QString::fromUtf8("Dados tributários das Despesas Inclusas"));
    db::Dataset &m = editor_.TabelaEdicao;
    auto *layout = new QVBoxLayout(this);
    const auto grupo = [&](QGroupBox *&g, const char *nome, const char *titulo) {
        g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nome));
        layout->addWidget(g);
        return new QFormLayout(g);
    };
    const auto parcela = [&](QFormLayout *f, const char *coluna, const char *documento, const char *rotulo) {
        Parcela p;
        p.Coluna = QString::fromUtf8(coluna);
        p.Documento = documento ? QString::fromUtf8(documento) : QString();
        p.Original = NumeroDaDespesa(m, p.Coluna);
        p.Edicao = new QLineEdit(QLocale().toString(p.Original, 'f', p.Coluna == u"ALIQICMS" || p.Coluna == u"AliquotaDifAliq" ? 4 : 2), this);
        p.Edicao->setObjectName(QStringLiteral("edt") + p.Coluna);
        f->addRow(QString::fromUtf8(rotulo), p.Edicao);
        parcelas_.push_back(p);
    };
    QFormLayout *icms = grupo(gbxICMS, "gbxICMS", "ICMS");
    parcela(icms, "BaseICMSDespInc", "BASECALC", "Base de cálculo");
    parcela(icms, "ALIQICMS", nullptr, "Alíquota do ICMS");
    parcela(icms, "ICMSDespInc", "ICM", "ICMS");
    parcela(icms, "NaoIncDespInc", "LF_NAOINCI", "Não incidência:");
    parcela(icms, "SubstribDespInc", receber ? "LF_SUBSTRB" : "LF_SUBTRIB", "Substituição tributária:");
    parcela(icms, "OutrasICMSDespInc", "LF_OUTRAS", "Outras:");
    if (receber) {
        QFormLayout *st = grupo(gbxICMSST, "gbxICMSST", "ICMS ST");
        parcela(st, "BaseICMSSTDespInc", nullptr, "Base de cálculo");
        parcela(st, "ICMSSTINCDespInc", nullptr, "ICMS ST");
    } else {
        QFormLayout *difal = grupo(gbxDifAliqDespInc, "gbxDifAliqDespInc", "");
        chkDiferencaAliquota = new QCheckBox(QStringLiteral("&Diferença de alíquota"), this);
        chkDiferencaAliquota->setObjectName(QStringLiteral("chkDiferencaAliquota"));
        if (const db::Field *f = m.findField(QString::fromUtf8("DiferençaAlíquotaICMS")))
            difalOriginal_ = f->asString().trimmed().toUpper();
        chkDiferencaAliquota->setChecked(difalOriginal_ == u"S");
        difal->addRow(chkDiferencaAliquota);
        parcela(difal, "AliquotaDifAliq", nullptr, "Alíquota da Diferença:");
    }
    if (calculaIPI) {
        QFormLayout *ipi = grupo(gbxIPI, "gbxIPI", "IPI");
        parcela(ipi, "BaseIPIDespInc", "BASEIPI", "Base de cálculo");
        parcela(ipi, "IPIDespIncFiscal", "IPI", "IPI");
        parcela(ipi, "IsentasIPIDespInc", "ISENTASIPI", "Isentas:");
        parcela(ipi, "OutrasIPIDespInc", "OUTRASIPI", "Outras:");
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

QLineEdit *TEdicaoDadosICMSeIPIDespesasInclusas::Edicao(const QString &coluna) const
{
    for (const Parcela &p : parcelas_)
        if (p.Coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return p.Edicao;
    return nullptr;
}

void TEdicaoDadosICMSeIPIDespesasInclusas::Aplicar()
{
    db::Dataset &m = editor_.TabelaEdicao;
    if (aplicado_ || !m.isActive())
        return;
    aplicado_ = true;
    std::vector<std::pair<db::Field *, QVariant>> escritas;
    for (const Parcela &p : parcelas_) {
        const double nova = TextoParaNumero(p.Edicao->text());
        if (ValoresIguais(nova, p.Original))
            continue;
        if (db::Field *f = m.findField(p.Coluna))
            escritas.emplace_back(f, nova);
        if (!p.Documento.isEmpty())
            if (db::Field *f = m.findField(p.Documento))
                escritas.emplace_back(f, f->asFloat() - p.Original + nova);
    }
    if (chkDiferencaAliquota) {
        const QString marcado = chkDiferencaAliquota->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        if (marcado != difalOriginal_ && (difalOriginal_ == u"S" || chkDiferencaAliquota->isChecked()))
            if (db::Field *f = m.findField(QString::fromUtf8("DiferençaAlíquotaICMS")))
                escritas.emplace_back(f, marcado);
    }
    if (escritas.empty())
        return;
    if (m.state() == db::DatasetState::Browse)
        m.edit();
    for (auto &[campo, valor] : escritas)
        campo->setValue(valor);
}

void TEdicaoDadosICMSeIPIDespesasInclusas::done(int resultado)
{
    // every way out applies what was typed, as the button does
    Aplicar();
    QDialog::done(resultado);
}

void TEdicaoDadosICMSeIPIDespesasInclusas::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TEdicaoDocFinanceiro::lblTributosDespIncClick()
{
    TEdicaoDadosICMSeIPIDespesasInclusas dialogo(*this, CalculaIPI, Estado.Receber);
    ui::runModal(&dialogo);
    if (QWidget *frete = findChild<QWidget *>(QStringLiteral("edtFrete")))
        frete->setFocus();
}
