#pragma once
// What the tax file's run lists while it builds, without stopping: products of an industrial
// branch without NCM (record 0200) and items without the CST of PIS or COFINS (record C170),
// each kind under its heading, listed once per run, before its first line.
#include <QString>
#include <QStringList>
#include <functional>

class TEvolucaoComLista;

namespace fiscal {

class TOcorrenciasDaEFD {
public:
    // Each line goes to `adicionar`, in the order the run meets them.
    explicit TOcorrenciasDaEFD(std::function<void(const QString &)> adicionar);
    // Into the occurrence list of the run's progress window.
    explicit TOcorrenciasDaEFD(TEvolucaoComLista &evolucao);

    // An item of a document: each empty CST (blanks count as empty) is a line, PIS first.
    void VerificarCSTPISCOFINS(const QString &cstPis, const QString &cstCofins, const QString &numref, const QString &numDoc);
    // A product of the branch: only an industrial branch (activity "0") must give the NCM.
    void VerificarNCM(const QString &atividadeEFD, const QString &ncm, const QString &numref);
    void ListarCabecalhoErrosCST();
    void ListarCabecalhoErrosNCM();

    bool ErrosCSTListados() const { return cst_; }
    bool ErrosNCMListados() const { return ncm_; }
    // Whether anything was listed: the run then asks whether to write the file anyway.
    bool HaOcorrencias() const { return linhas_ > 0; }

private:
    void Adicionar(const QString &linha);
    std::function<void(const QString &)> adicionar_;
    bool cst_ = false;
    bool ncm_ = false;
    int linhas_ = 0;
};

// The question the run asks when something was listed.
inline QString PerguntaDasOcorrencias()
{
    return QStringLiteral("Existem ocorrências na geração. Deseja gerar o arquivo assim mesmo?");
}

}
